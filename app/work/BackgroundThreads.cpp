/*
 * Runs two kinds of work on a thread of their own: reading a folder's image files and walking
 * through a selection. CThreadImpl starts, stops and joins the thread; the derived classes supply
 * Run. Whatever concerns the target or the selection goes through CallUi and the UiChannel, and
 * Run waits for the answer. Each run that gets going sends a start message, its items and an end
 * message. A stop is only a request, which the loops check between items, so StopPumpingThread
 * keeps serving the channel until the thread has ended.
 */
#include "BackgroundThreads.h"

#include "ReadAheadQueue.h"

#include <deque>
#include <system_error>

CThreadImpl::CThreadImpl(UiChannel& channel) : m_channel(channel)
{
}

CThreadImpl::~CThreadImpl()
{
    Stop();
}

BOOL CThreadImpl::Start()
{
    // A thread that has ended but was not joined still counts as running; Close or Stop must come
    // before the next Start.
    if (m_thread.joinable())
        return FALSE;
    // Both flags are reset before the thread exists; done afterwards, it could wipe out the new
    // thread's own end mark.
    m_stopRequested = false;
    m_ended = false;
    try
    {
        m_thread = std::thread(&CThreadImpl::ThreadProc, this);
    }
    catch (const std::system_error&)
    {
        return FALSE;
    }
    return TRUE;
}

BOOL CThreadImpl::RequestStop()
{
    if (!m_thread.joinable())
        return FALSE;
    m_stopRequested = true;
    return TRUE;
}

BOOL CThreadImpl::Stop()
{
    if (!RequestStop())
        return FALSE;
    m_thread.join();
    return TRUE;
}

// Never waits for running work: it gives FALSE until m_ended is set, and then the join covers only
// the thread's last steps. Without a thread it gives TRUE.
BOOL CThreadImpl::Close()
{
    if (!m_thread.joinable())
        return TRUE;
    if (!m_ended)
        return FALSE;
    m_thread.join();
    return TRUE;
}

bool CThreadImpl::CallUi(UiChannel::Call call, intptr_t& result)
{
    return m_channel.Send(this, std::move(call), result);
}

BOOL CThreadImpl::StopPumpingThread(bool busy)
{
    // A thread that is no longer busy may still be on its way out; it makes no
    // further calls, so serving until it has ended cannot block.
    if (m_thread.joinable())
    {
        // A thread that is not busy is left to finish without a stop request.
        if (busy)
            RequestStop();
        if (!m_channel.ServeUntil(this, [this] { return HasEnded(); }))
            return FALSE;
    }
    return Close();
}

void CThreadImpl::ThreadProc(CThreadImpl* self)
{
    try
    {
        self->Run();
    }
    catch (...)
    {
        // A failed run ends the thread; its end message has been sent by Run.
    }
    // The flag is set before the notice, so that a wait woken by it finds the thread ended.
    self->m_ended = true;
    self->m_channel.Notify();
}

// One listed file, read on a pool thread.
class CBackgroundFolderReader::CItemJob : public IReadAheadJob
{
public:
    CItemJob(CItemIDList child, const CString& path, const ItemReader& read)
        : item(std::move(child)), m_path(path), m_read(read)
    {
    }

    void Run() override
    {
        if (m_read)
            listed = m_read(m_path);
    }

    CItemIDList item;
    CListedImage listed;

private:
    CString m_path;
    // Refers to the reader's own m_read, so the jobs must be gone before that is cleared.
    const ItemReader& m_read;
};

CBackgroundFolderReader::~CBackgroundFolderReader()
{
    // The base destructor would come too late: Run uses members of this class, which are destroyed
    // before it.
    Stop();
}

BOOL CBackgroundFolderReader::Start(IWorkerTarget* target, const CFolderTreeItem& node, ItemReader read)
{
    if (HasThread() || !node.parentFolder)
        return FALSE;
    // The fields are set before the thread starts, because Run reads them at once.
    m_parentFolder = node.parentFolder;
    m_relative = node.relative;
    m_read = std::move(read);
    m_target = target;
    if (!CThreadImpl::Start())
    {
        m_target = nullptr;
        return FALSE;
    }
    return TRUE;
}

LRESULT CBackgroundFolderReader::Send(u32 message, WPARAM wParam, LPARAM lParam, bool& sent)
{
    IWorkerTarget* target = m_target.load();
    intptr_t result = 0;
    sent = CallUi([=] { return target->OnWorkerMessage(message, wParam, lParam); }, result);
    return result;
}

// Gives an image only while SendOldest has an item message under way, and moves it out, so the
// handler should take it once.
CListedImage CBackgroundFolderReader::TakeItemImage()
{
    return m_sending ? std::move(m_sending->listed) : CListedImage();
}

// Sends one item and returns false only when the queue is empty; whether the message got through
// is told by sent. The job stays alive until the call returns, as the message carries a pointer to
// its item.
bool CBackgroundFolderReader::SendOldest(CReadAheadQueue& queue, const CShellFolder* folder, bool& sent)
{
    std::unique_ptr<IReadAheadJob> oldest = queue.TakeOldest();
    if (!oldest)
        return false;
    auto* job = static_cast<CItemJob*>(oldest.get());
    m_sending = job;
    Send(WM_FOLDER_READ_ITEM, reinterpret_cast<WPARAM>(folder), reinterpret_cast<LPARAM>(&job->item), sent);
    m_sending = nullptr;
    return true;
}

u32 CBackgroundFolderReader::Run()
{
    bool started = false;
    // Comes after the last message on each way out, since Send needs m_target.
    const auto clearFields = [this] {
        m_parentFolder.reset();
        m_relative.Free();
        m_read = nullptr;
        m_target = nullptr;
    };
    try
    {
        ShellFolderPtr folder;
        std::unique_ptr<CEnumIDList> items;
        if (FAILED(m_parentFolder->BindToObject(m_relative, folder)) ||
            FAILED(folder->EnumObjects(SHCONTF_NONFOLDERS, items)))
        {
            // A folder that cannot be opened or listed sends neither a start nor an end message.
            clearFields();
            return 0;
        }
        bool sent = false;
        Send(WM_FOLDER_READ_START, 0, 0, sent);
        started = true;
        {
            // Its threads end before the end message: a stop waits for them as for the reader.
            CReadAheadQueue readAhead;
            CItemIDList item;
            while (sent && !IsStopping() && items && items->Next(item) == S_OK)
            {
                CString name;
                if (!CItemIDList::GetShellDisplayName(folder.get(), item, SHGDN_FORPARSING, name))
                    name.Empty();
                if (HasImageFileExtension(name))
                {
                    // A full queue gives up its oldest job first, so items arrive in the folder's
                    // order although they are read ahead.
                    if (readAhead.IsFull())
                        SendOldest(readAhead, folder.get(), sent);
                    readAhead.Push(std::make_unique<CItemJob>(std::move(item), name, m_read));
                }
                item.Free();
            }
            // Sends what is still queued after the listing ends; after a stop or a failed send the
            // rest is dropped.
            while (sent && !IsStopping() && SendOldest(readAhead, folder.get(), sent))
            {
            }
        }
        Send(WM_FOLDER_READ_END, 0, 0, sent);
    }
    catch (...)
    {
        // The end message is owed only once the start message has been sent.
        if (started)
        {
            bool sent = false;
            try
            {
                Send(WM_FOLDER_READ_END, 0, 0, sent);
            }
            catch (...)
            {
                // Nothing more can be told to the user-interface thread.
            }
        }
        clearFields();
        throw;
    }
    clearFields();
    return 0;
}

CBackgroundWork::~CBackgroundWork()
{
    Stop();
}

BOOL CBackgroundWork::Start(IWorkerTarget* target, const IWorkSelection* list, i32 workId, Preparer prepare)
{
    if (HasThread() || !target || !list)
        return FALSE;
    // Set before the thread starts, as Run copies the target, list and id first thing.
    m_prepare = std::move(prepare);
    m_workId = workId;
    m_target = target;
    m_list = list;
    if (!CThreadImpl::Start())
    {
        m_target = nullptr;
        m_list = nullptr;
        return FALSE;
    }
    return TRUE;
}

u32 CBackgroundWork::Run()
{
    IWorkerTarget* target = m_target.load();
    const IWorkSelection* list = m_list.load();
    const i32 workId = m_workId.load();
    bool started = false;
    HRESULT result = S_OK;
    // Gives the handler's answer, or E_FAIL when the call did not get through, so one FAILED test
    // covers both.
    const auto send = [&](u32 message, WPARAM wParam) {
        intptr_t answer = 0;
        if (!CallUi([=] { return target->OnWorkerMessage(message, wParam, workId); }, answer))
            return E_FAIL;
        return static_cast<HRESULT>(answer);
    };
    // A row of -1 asks for the first selected row, and an answer of -1 means no more: with rows 2
    // and 5 selected the calls give 2, 5 and -1.
    const auto nextSelected = [&](int row, int& next) {
        intptr_t answer = -1;
        if (!CallUi([=] { return static_cast<intptr_t>(list->GetNextSelected(row)); }, answer))
            return false;
        next = static_cast<int>(answer);
        return true;
    };
    const auto end = [&] {
        // The cast through u32 keeps a failure code from being sign-extended in a 64-bit WPARAM:
        // 0x80004005 arrives as it is.
        send(WM_WORK_END, static_cast<WPARAM>(static_cast<u32>(result)));
        m_target = nullptr;
        m_list = nullptr;
        m_prepare = nullptr;
    };
    try
    {
        intptr_t count = 0;
        if (!CallUi([=] { return static_cast<intptr_t>(list->GetSelectedCount()); }, count))
            count = 0;
        send(WM_WORK_START, static_cast<WPARAM>(count));
        started = true;
        int index = -1;
        if (!nextSelected(-1, index))
        {
            result = E_FAIL;
            index = -1;
        }
        if (m_prepare)
        {
            result = SendPrepared(index, [&](int row) { return send(WM_WORK_ITEM, static_cast<WPARAM>(row)); });
            // The items have been dealt with by SendPrepared; -1 keeps the plain loop below from
            // sending them again.
            index = -1;
        }
        while (index >= 0)
        {
            if (IsStopping())
            {
                result = E_WORK_CANCELLED;
                break;
            }
            result = send(WM_WORK_ITEM, static_cast<WPARAM>(index));
            if (FAILED(result))
                break;
            if (!nextSelected(index, index))
            {
                result = E_FAIL;
                break;
            }
        }
    }
    catch (...)
    {
        if (started)
        {
            result = E_FAIL;
            try
            {
                end();
            }
            catch (...)
            {
                // Nothing more can be told to the user-interface thread.
            }
        }
        // Repeated here because end may not have been called, or may have thrown before clearing
        // them.
        m_target = nullptr;
        m_list = nullptr;
        m_prepare = nullptr;
        throw;
    }
    end();
    return 0;
}

// Keeps the queue filled with prepared jobs while sending the oldest. With room for two and rows
// 3, 4 and 7, it prepares 3 and 4, sends 3, prepares 7, then sends 4 and 7.
HRESULT CBackgroundWork::SendPrepared(int index, const std::function<HRESULT(int row)>& sendItem)
{
    const IWorkSelection* list = m_list.load();
    // Its threads end, and what it holds is dropped, before the end message.
    CReadAheadQueue prepared;
    std::deque<int> rows;
    for (;;)
    {
        while (index >= 0 && !prepared.IsFull() && !IsStopping())
        {
            std::unique_ptr<IReadAheadJob> job;
            int next = -1;
            intptr_t answer = 0;
            // Preparing a row and finding the next share one call, which saves a second wait for
            // the user-interface thread.
            if (!CallUi(
                    [&, index] {
                        job = m_prepare(index);
                        next = list->GetNextSelected(index);
                        return intptr_t{0};
                    },
                    answer))
                return E_FAIL;
            if (!job)
                return E_FAIL;
            prepared.Push(std::move(job));
            // rows runs in step with the queue: its front is the row of the oldest job.
            rows.push_back(index);
            index = next;
        }
        // A stop also ends the filling loop early, so it must be told apart here from a selection
        // that has run out.
        if (IsStopping())
            return E_WORK_CANCELLED;
        m_sending = prepared.TakeOldest();
        // An empty queue right after filling means that no row is left.
        if (!m_sending)
            return S_OK;
        const int row = rows.front();
        rows.pop_front();
        const HRESULT result = sendItem(row);
        // The job is kept in m_sending while its message is handled and dropped before the next is
        // prepared.
        m_sending.reset();
        if (FAILED(result))
            return result;
    }
}
