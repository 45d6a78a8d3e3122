#pragma once
// The main frame's private messages, work ids and result codes. The message
// values are those of the window messages they stand for.
#include "HResult.h"
#include "WinTypes.h"

#include <cstdint>

using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

constexpr u32 WM_USER = 0x0400;
constexpr u32 WM_POST_CREATE = WM_USER + 2;
constexpr u32 WM_OPEN_SELECTED = WM_USER + 3;
// wParam: the folder (const CShellFolder*); lParam: the file's one-item list
// (const CItemIDList*); both lent for the call.
constexpr u32 WM_FOLDER_READ_START = WM_USER + 501;
constexpr u32 WM_FOLDER_READ_ITEM = WM_USER + 502;
constexpr u32 WM_FOLDER_READ_END = WM_USER + 503;
// WM_WORK_START: selected count, work id; WM_WORK_ITEM: list index, work id
// (returns an HRESULT); WM_WORK_END: final HRESULT, work id.
constexpr u32 WM_WORK_START = WM_USER + 601;
constexpr u32 WM_WORK_ITEM = WM_USER + 602;
constexpr u32 WM_WORK_END = WM_USER + 603;
constexpr u32 WM_WORK_CANCEL = WM_USER + 701;

enum WorkId : i32
{
    WORK_WRITE_METADATA = 1,
    WORK_CLEAR_ALL = 2,
    WORK_EXPORT_XML = 3,
    WORK_IMPORT_XML = 4,
    WORK_EXPORT_EXCEL = 5,
    WORK_APPLY_EXCEL_ROWS = 6,
    WORK_EXPORT_CSV = 7,
    WORK_IMPORT_CSV = 8,
    WORK_COPY_EXIF_TO_XMP = 9,
    WORK_COPY_XMP_TO_EXIF = 10,
    WORK_COPY_IPTC_TO_XMP = 11,
    WORK_COPY_XMP_TO_IPTC = 12,
    WORK_CLEAR_EXIF = 13,
    WORK_CLEAR_IPTC = 14,
    WORK_CLEAR_XMP = 15,
};

constexpr HRESULT E_WORK_CANCELLED = MakeHResult(0x80040902u);
constexpr HRESULT E_CANNOT_OPEN_FILE = MakeHResult(0x80040904u);
constexpr HRESULT E_FILE_IN_USE = MakeHResult(0x80040905u);

// The receiver of the workers' messages: the main frame, or a test's stand-in.
// Called on the user-interface thread only.
class IWorkerTarget
{
public:
    virtual ~IWorkerTarget() = default;
    virtual LRESULT OnWorkerMessage(u32 message, WPARAM wParam, LPARAM lParam) = 0;
};

// The selection that the work driver walks: the file list, asked on the user-interface thread.
class IWorkSelection
{
public:
    virtual ~IWorkSelection() = default;
    virtual int GetSelectedCount() const = 0;
    // The first selected row after row (from the start for -1); -1 when none.
    virtual int GetNextSelected(int row) const = 0;
};
