#include "BackgroundThreads.h"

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
    if (m_thread.joinable())
        return FALSE;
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
    self->m_ended = true;
    self->m_channel.Notify();
}

CBackgroundFolderReader::~CBackgroundFolderReader()
{
    Stop();
}

BOOL CBackgroundFolderReader::Start(IWorkerTarget* target, const CFolderTreeItem& node)
{
    if (HasThread() || !node.parentFolder)
        return FALSE;
    m_parentFolder = node.parentFolder;
    m_relative = node.relative;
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

u32 CBackgroundFolderReader::Run()
{
    bool started = false;
    const auto clearFields = [this] {
        m_parentFolder.reset();
        m_relative.Free();
        m_target = nullptr;
    };
    try
    {
        ShellFolderPtr folder;
        std::unique_ptr<CEnumIDList> items;
        if (FAILED(m_parentFolder->BindToObject(m_relative, folder)) ||
            FAILED(folder->EnumObjects(SHCONTF_NONFOLDERS, items)))
        {
            clearFields();
            return 0;
        }
        bool sent = false;
        Send(WM_FOLDER_READ_START, 0, 0, sent);
        started = true;
        CItemIDList item;
        while (sent && items && items->Next(item) == S_OK)
        {
            if (IsStopping())
                break;
            CString name;
            if (!CItemIDList::GetShellDisplayName(folder.get(), item, SHGDN_FORPARSING, name))
                name.Empty();
            if (HasImageFileExtension(name))
                Send(WM_FOLDER_READ_ITEM, reinterpret_cast<WPARAM>(folder.get()), reinterpret_cast<LPARAM>(&item),
                     sent);
            item.Free();
        }
        Send(WM_FOLDER_READ_END, 0, 0, sent);
    }
    catch (...)
    {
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

BOOL CBackgroundWork::Start(IWorkerTarget* target, const IWorkSelection* list, i32 workId)
{
    if (HasThread() || !target || !list)
        return FALSE;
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
    const auto send = [&](u32 message, WPARAM wParam) {
        intptr_t answer = 0;
        if (!CallUi([=] { return target->OnWorkerMessage(message, wParam, workId); }, answer))
            return E_FAIL;
        return static_cast<HRESULT>(answer);
    };
    const auto nextSelected = [&](int row, int& next) {
        intptr_t answer = -1;
        if (!CallUi([=] { return static_cast<intptr_t>(list->GetNextSelected(row)); }, answer))
            return false;
        next = static_cast<int>(answer);
        return true;
    };
    const auto end = [&] {
        send(WM_WORK_END, static_cast<WPARAM>(static_cast<u32>(result)));
        m_target = nullptr;
        m_list = nullptr;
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
        m_target = nullptr;
        m_list = nullptr;
        throw;
    }
    end();
    return 0;
}
