#pragma once
// The main frame's two worker threads: the folder reader and the work driver.
// Neither touches the program's state: every step is a call through the
// UiChannel that runs on the user-interface thread while the worker waits.
#include "AppMessages.h"
#include "FolderListing.h"
#include "FolderTreeItem.h"
#include "ImageFileExtensions.h"
#include "ReadAheadQueue.h"
#include "UiChannel.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>


// One worker thread with a stop flag.
class CThreadImpl
{
public:
    explicit CThreadImpl(UiChannel& channel);
    // The thread must have ended: each derived class stops it in its own destructor.
    virtual ~CThreadImpl();
    CThreadImpl(const CThreadImpl&) = delete;
    CThreadImpl& operator=(const CThreadImpl&) = delete;

    // Clears the stop flag and starts the thread; FALSE when a thread still exists or cannot start.
    BOOL Start();
    // Sets the stop flag; FALSE when there is no thread.
    BOOL RequestStop();
    bool IsStopping() const { return m_stopRequested.load(); }
    // RequestStop, then waits for the thread without serving its calls: only
    // for a thread that needs the user-interface thread no more.
    BOOL Stop();
    // Joins a thread that has ended; TRUE when no thread remains.
    BOOL Close();
    bool HasThread() const { return m_thread.joinable(); }
    bool HasEnded() const { return m_ended.load(); }

protected:
    virtual u32 Run() = 0;
    // Runs call on the user-interface thread; false when the channel refused it.
    bool CallUi(UiChannel::Call call, intptr_t& result);
    // Serves this worker's calls until its thread has ended, then closes it.
    // FALSE when the thread goes on: one of its calls is running further up
    // the stack, and the thread ends once that call has returned.
    BOOL StopPumpingThread(bool busy);
    UiChannel& Channel() { return m_channel; }

private:
    static void ThreadProc(CThreadImpl* self);

    UiChannel& m_channel;
    std::thread m_thread;
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_ended{false};
};

class CBackgroundFolderReader : private CThreadImpl
{
public:
    // Reads a listed file; called on the reader's pool threads, several at once.
    using ItemReader = std::function<CListedImage(const CString& path)>;

    explicit CBackgroundFolderReader(UiChannel& channel) : CThreadImpl(channel) {}
    ~CBackgroundFolderReader() override;

    // Reads the folder of node for target. The node's fields are copied, so
    // the tree may drop the node while the folder is read. The files listed
    // are read ahead with read, a few at a time, and sent in folder order.
    BOOL Start(IWorkerTarget* target, const CFolderTreeItem& node, ItemReader read = nullptr);
    bool IsBusy() const { return m_target.load() != nullptr; }
    // Stops the reader; what it read ahead is dropped.
    BOOL StopPumping() { return StopPumpingThread(IsBusy()); }
    using CThreadImpl::HasThread;

    // Inside the target's WM_FOLDER_READ_ITEM: the item's file as read ahead;
    // given once, empty without a reader.
    CListedImage TakeItemImage();

private:
    class CItemJob;

    u32 Run() override;
    LRESULT Send(u32 message, WPARAM wParam, LPARAM lParam, bool& sent);
    // Sends the oldest item read ahead; false when there is none.
    bool SendOldest(CReadAheadQueue& queue, const CShellFolder* folder, bool& sent);

    std::atomic<IWorkerTarget*> m_target{nullptr};
    ShellFolderPtr m_parentFolder;
    CItemIDList m_relative;
    ItemReader m_read;
    // The item being sent; the user-interface thread takes its image while the reader waits.
    CItemJob* m_sending = nullptr;
};

class CBackgroundWork : private CThreadImpl
{
public:
    // The preparation of a row's file, made on the user-interface thread and
    // run on the driver's pool.
    using Preparer = std::function<std::unique_ptr<IReadAheadJob>(int row)>;

    explicit CBackgroundWork(UiChannel& channel) : CThreadImpl(channel) {}
    ~CBackgroundWork() override;

    // Walks the selected rows of list for work workId, sending each to target.
    // With prepare, the next rows' files are prepared ahead on a few pool
    // threads while target treats a row; a stop drops what was prepared.
    BOOL Start(IWorkerTarget* target, const IWorkSelection* list, i32 workId, Preparer prepare = nullptr);
    i32 GetWorkId() const { return m_workId.load(); }
    bool IsBusy() const { return m_target.load() != nullptr; }
    BOOL StopPumping() { return StopPumpingThread(IsBusy()); }
    using CThreadImpl::HasThread;

    // Inside the target's WM_WORK_ITEM: the row's prepared file, given once;
    // null without a preparer.
    std::unique_ptr<IReadAheadJob> TakePrepared() { return std::move(m_sending); }

private:
    u32 Run() override;
    // Sends the selected rows from index on, each prepared ahead; the work's result.
    HRESULT SendPrepared(int index, const std::function<HRESULT(int row)>& sendItem);

    std::atomic<i32> m_workId{0};
    std::atomic<IWorkerTarget*> m_target{nullptr};
    std::atomic<const IWorkSelection*> m_list{nullptr};
    Preparer m_prepare;
    // The row's file being sent; the user-interface thread takes it while the driver waits.
    std::unique_ptr<IReadAheadJob> m_sending;
};
