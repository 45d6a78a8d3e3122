/*
 * Gives a file the memory stream interface of CImiMemIo by mapping it and using the mapping as the
 * stream's buffer. Open opens the descriptor, maps it, hands the bytes to the base class and only
 * then keeps both as members. Close and the destructor let them go again. The path is fixed
 * beforehand by SetPath, and the file times can be read only while the descriptor is held.
 */
#include "ImiMemFileIo.h"

#include "ImiUtils.h"

#include <cerrno>
#include <utility>

namespace {

constexpr char kSeparators[] = "/";

} // namespace

CImiMemFileIo::CImiMemFileIo(const CString& path) : CImiMemIo(nullptr, 0)
{
    SetPath(path);
}

CImiMemFileIo::~CImiMemFileIo()
{
    Release();
}

void CImiMemFileIo::SetPath(const CString& path)
{
    // A path with a slash is kept as given, even a relative one. Only a bare name gets the current
    // folder put before it, so a later change of folder does not affect it.
    if (FindLastOf(path, kSeparators) >= 0)
    {
        m_path = path;
        return;
    }
    CString folder;
    if (FAILED(GetCurrentFolder(&folder)))
    {
        m_path = path;
        return;
    }
    // Avoids a doubled slash: in the root folder "/" becomes empty, and "a.jpg" ends up as
    // "/a.jpg".
    while (!folder.IsEmpty() && folder.GetAt(folder.GetLength() - 1) == '/')
        folder.Truncate(folder.GetLength() - 1);
    m_path = folder + "/" + path;
}

HRESULT CImiMemFileIo::Open(u32 mode)
{
    if (IsOpen())
        return E_IMI_ALREADY_OPEN;
    Release();
    const FileAccess access = (mode & IMI_IO_WRITE) ? FileAccess::ReadWrite : FileAccess::Read;
    CFileDescriptor file;
    HRESULT hr = OpenRegularFile(m_path, access, &file);
    if (FAILED(hr))
        return hr;
    CFileMapping mapping;
    hr = mapping.Map(file.Get(), access);
    if (FAILED(hr))
        return hr;
    // Must precede the base Open, which refuses a missing or empty buffer.
    SetBuffer(mapping.GetData(), mapping.GetSize(), access == FileAccess::Read);
    hr = CImiMemIo::Open(mode);
    if (FAILED(hr))
    {
        // The mapping is still a local and ends with this call, so the base must not keep a
        // pointer into it.
        SetBuffer(nullptr, 0, false);
        return hr;
    }
    m_file = std::move(file);
    m_mapping = std::move(mapping);
    return S_OK;
}

HRESULT CImiMemFileIo::Close()
{
    Release();
    return CImiMemIo::Close();
}

void CImiMemFileIo::Release()
{
    m_mapping.Unmap();
    m_file.Close();
}

void CImiMemFileIo::GetFolder(CString* out) const
{
    // The slash stays on the folder: "/a/b.jpg" gives "/a/".
    const i32 last = FindLastOf(m_path, kSeparators);
    *out = last < 0 ? CString() : m_path.Left(last + 1);
}

void CImiMemFileIo::GetFileName(CString* out) const
{
    *out = m_path.Mid(FindLastOf(m_path, kSeparators) + 1);
}

void CImiMemFileIo::GetExtension(CString* out) const
{
    CString name;
    // Searching the file name alone keeps a dot in a folder name from counting. "a.tar.gz" gives
    // "gz".
    GetFileName(&name);
    const i32 dot = FindLastOf(name, ".");
    *out = dot < 0 ? CString() : name.Mid(dot + 1);
}

HRESULT CImiMemFileIo::ReadTimes(CFileTimes* out) const
{
    if (!m_file.IsValid())
        return HResultFromErrno(EBADF);
    return ReadFileTimes(m_file.Get(), out);
}

HRESULT CImiMemFileIo::GetCreationTime(FILETIME* out) const
{
    CFileTimes times{};
    const HRESULT hr = ReadTimes(&times);
    *out = SUCCEEDED(hr) ? times.creation : FILETIME();
    return hr;
}

HRESULT CImiMemFileIo::GetLastWriteTime(FILETIME* out) const
{
    CFileTimes times{};
    const HRESULT hr = ReadTimes(&times);
    *out = SUCCEEDED(hr) ? times.lastWrite : FILETIME();
    return hr;
}

HRESULT CImiMemFileIo::GetLastAccessTime(FILETIME* out) const
{
    CFileTimes times{};
    const HRESULT hr = ReadTimes(&times);
    *out = SUCCEEDED(hr) ? times.lastAccess : FILETIME();
    return hr;
}
