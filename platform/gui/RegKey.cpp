/*
 * Keeps typed settings in an INI file, each value stored as text whose prefix names its type. Keys
 * opened from one another share one Store, and each key adds its own group path and write
 * permission. Setters encode a value and pass it to WriteRaw; queries take the text from ReadRaw,
 * check the prefix and decode the rest. Changes stay in memory until Flush() or until the last key
 * sharing the Store lets go of it.
 */
#include "RegKey.h"

#include "CFormat.h"
#include "CodePage.h"
#include "DisplayText.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cerrno>
#include <sys/stat.h>

namespace {

// Type prefixes of the stored texts.
constexpr const char kDwordPrefix[] = "dword:";
constexpr const char kBinaryPrefix[] = "hex:";
constexpr const char kStringPrefix[] = "sz:";
// A string that is not valid UTF-8 is kept as its bytes in hex.
constexpr const char kByteStringPrefix[] = "bsz:";

// The file name is absolute already; without the relative-path style wx would
// ask the application for its standard folders.
constexpr long kConfigStyle = wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_RELATIVE_PATH;

const HRESULT kNotFound = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
const HRESULT kInvalidData = HRESULT_FROM_WIN32(13);  // ERROR_INVALID_DATA
const HRESULT kAccessDenied = HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);

CString FromWx(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return CString(utf8.data(), static_cast<int>(utf8.length()));
}

// On a match, rest is the offset of the first character after the prefix, 6 for "dword:";
// otherwise it is left unchanged.
bool StartsWith(const CString& text, const char* prefix, int& rest)
{
    const CString p(prefix);
    if (text.Left(p.GetLength()) != p)
        return false;
    rest = p.GetLength();
    return true;
}

// Writes two lowercase digits per byte, high half first: 0x3F becomes "3f".
CString ToHex(const BYTE* data, size_t size)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    CString out;
    for (size_t i = 0; i < size; ++i)
    {
        out += kDigits[data[i] >> 4];
        out += kDigits[data[i] & 0xF];
    }
    return out;
}

// Reverses ToHex: "3f" gives 3 << 4 | 15 = 63. An odd length or a character that is no hex digit
// fails and leaves out untouched; empty text succeeds with no bytes.
bool FromHex(const char* text, int length, std::vector<BYTE>& out)
{
    if (length % 2 != 0)
        return false;
    std::vector<BYTE> bytes;
    bytes.reserve(static_cast<size_t>(length / 2));
    for (int i = 0; i < length; i += 2)
    {
        const int high = HexDigitValue(text[i]);
        const int low = HexDigitValue(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<BYTE>(high << 4 | low));
    }
    out = std::move(bytes);
    return true;
}

bool MakeFolders(const wxString& folder)
{
    // A folder that exists in the end counts as success, even when Mkdir itself reports failure.
    return wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL) || wxFileName::DirExists(folder);
}

} // namespace

// The open file, shared by a top-level key and the subkeys made from it. Its writable flag belongs
// to the file and decides the final flush; RegKey::m_writable limits a single key.
struct RegKey::Store
{
    std::unique_ptr<wxFileConfig> config;
    bool writable = false;

    ~Store()
    {
        // The destructor body runs before the members are destroyed, so config still exists here.
        if (writable)
            config->Flush();
    }
};

RegKey::RegKey() = default;

RegKey::~RegKey()
{
    Close();
}

// Closes the current key first, so a failure leaves this object closed.
HRESULT RegKey::Open(const CString& storeFile)
{
    Close();
    const wxString file = ToDisplayText(storeFile);
    struct stat info{};
    // This check is what makes a missing file fail; wxFileConfig would simply start empty.
    if (stat(storeFile.GetString(), &info) != 0)
        return HResultFromErrno(errno);
    if (!S_ISREG(info.st_mode))
        return kNotFound;
    auto store = std::make_shared<Store>();
    {
        // A damaged file loads what can be read; wx would report the rest in a message box.
        wxLogNull quiet;
        store->config = std::make_unique<wxFileConfig>(wxString(), wxString(), file, wxString(),
                                                       kConfigStyle);
    }
    // Otherwise wx would replace text such as $HOME inside a stored value when reading it.
    store->config->SetExpandEnvVars(false);
    m_store = std::move(store);
    m_group = "/";
    m_writable = false;
    return S_OK;
}

// Makes the folders but not yet the file, which is written by a flush. Like Open with a file, it
// closes the current key before anything can fail.
HRESULT RegKey::Create(const CString& storeFile)
{
    Close();
    const wxString file = ToDisplayText(storeFile);
    if (!MakeFolders(wxFileName(file).GetPath()))
        return kAccessDenied;
    auto store = std::make_shared<Store>();
    {
        wxLogNull quiet;
        store->config = std::make_unique<wxFileConfig>(wxString(), wxString(), file, wxString(),
                                                       kConfigStyle);
    }
    store->config->SetExpandEnvVars(false);
    // The saved file gets no write permission for group and others.
    store->config->SetUmask(022);
    store->writable = true;
    m_store = std::move(store);
    m_group = "/";
    m_writable = true;
    return S_OK;
}

// Checks everything before Close(), so a failure leaves the key as it was. parent must be another
// object, since its store is read after this key has been closed. The new key is read-only even
// under a writable parent.
HRESULT RegKey::Open(const RegKey& parent, const CString& subkey)
{
    // A slash would reach more than one level down, and a subkey names exactly one.
    if (!parent.IsOpen() || subkey.IsEmpty() || subkey.Find('/') >= 0)
        return kNotFound;
    // The root already ends in a slash: "/" and "View" give "/View", then "Columns" gives
    // "/View/Columns".
    const CString group = parent.m_group == "/" ? "/" + subkey : parent.m_group + "/" + subkey;
    if (!parent.m_store->config->HasGroup(ToDisplayText(group)))
        return kNotFound;
    Close();
    m_store = parent.m_store;
    m_group = group;
    m_writable = false;
    return S_OK;
}

// Needs a writable parent, which must be another object, as in Open. It only records the group
// path and does not test whether the group exists, so new and existing subkeys take the same
// route.
HRESULT RegKey::Create(const RegKey& parent, const CString& subkey)
{
    if (!parent.IsOpen() || !parent.m_writable || subkey.IsEmpty() || subkey.Find('/') >= 0)
        return kAccessDenied;
    Close();
    m_store = parent.m_store;
    m_group = parent.m_group == "/" ? "/" + subkey : parent.m_group + "/" + subkey;
    m_writable = true;
    return S_OK;
}

HRESULT RegKey::Flush()
{
    if (!IsOpen() || !m_writable)
        return kAccessDenied;
    // Keeps wx from showing its own message; the caller learns of a failure from the result.
    wxLogNull quiet;
    return m_store->config->Flush() ? S_OK : HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);
}

void RegKey::Close()
{
    // Gives up this key's share only. While another key holds the same Store, pending changes stay
    // in memory.
    m_store.reset();
    m_group.Empty();
    m_writable = false;
}

HRESULT RegKey::ReadRaw(const char* name, CString& text) const
{
    if (!IsOpen())
        return kNotFound;
    wxFileConfig& config = *m_store->config;
    // The current path belongs to the shared wxFileConfig, not to this key, so each access selects
    // its group first and goes back to the root afterwards.
    config.SetPath(ToDisplayText(m_group));
    wxString value;
    const bool found = config.Read(ToDisplayText(name), &value);
    config.SetPath("/");
    if (!found)
        return kNotFound;
    text = FromWx(value);
    return S_OK;
}

HRESULT RegKey::WriteRaw(const char* name, const CString& text)
{
    if (!IsOpen() || !m_writable)
        return kAccessDenied;
    wxFileConfig& config = *m_store->config;
    config.SetPath(ToDisplayText(m_group));
    const bool written = config.Write(ToDisplayText(name), ToDisplayText(text));
    config.SetPath("/");
    return written ? S_OK : HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);
}

HRESULT RegKey::QueryDWORDValue(const char* name, u32& value) const
{
    CString text;
    const HRESULT hr = ReadRaw(name, text);
    if (FAILED(hr))
        return hr;
    int rest = 0;
    if (!StartsWith(text, kDwordPrefix, rest))
        return kInvalidData;
    const char* cursor = text.GetString() + rest;
    if (HexDigitValue(*cursor) < 0)
        return kInvalidData;
    u32 number = 0;
    // Up to eight digits must make up the whole remaining text; value is assigned only after that
    // check.
    if (!ReadInteger(cursor, IntegerSyntax::Hex, number, 8) || *cursor != '\0')
        return kInvalidData;
    value = number;
    return S_OK;
}

HRESULT RegKey::QueryBinaryValue(const char* name, std::vector<BYTE>& data) const
{
    CString text;
    const HRESULT hr = ReadRaw(name, text);
    if (FAILED(hr))
        return hr;
    int rest = 0;
    if (!StartsWith(text, kBinaryPrefix, rest))
        return kInvalidData;
    return FromHex(text.GetString() + rest, text.GetLength() - rest, data) ? S_OK : kInvalidData;
}

HRESULT RegKey::QueryStringValue(const char* name, CString& value) const
{
    CString text;
    const HRESULT hr = ReadRaw(name, text);
    if (FAILED(hr))
        return hr;
    int rest = 0;
    if (StartsWith(text, kStringPrefix, rest))
    {
        value = text.Mid(rest);
        return S_OK;
    }
    // The order of the two tests does not matter, since "bsz:" does not begin with "sz:".
    if (StartsWith(text, kByteStringPrefix, rest))
    {
        std::vector<BYTE> bytes;
        if (!FromHex(text.GetString() + rest, text.GetLength() - rest, bytes))
            return kInvalidData;
        value = CString(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
        return S_OK;
    }
    return kInvalidData;
}

HRESULT RegKey::SetDWORDValue(const char* name, u32 value)
{
    CString text(kDwordPrefix);
    // 255 is stored as "dword:000000ff".
    text.AppendFormat("%08x", value);
    return WriteRaw(name, text);
}

HRESULT RegKey::SetBinaryValue(const char* name, const void* data, size_t size)
{
    return WriteRaw(name, kBinaryPrefix + ToHex(static_cast<const BYTE*>(data), size));
}

HRESULT RegKey::SetStringValue(const char* name, const CString& value)
{
    // WriteRaw sends the text through ToDisplayText, which reinterprets bytes that are not UTF-8,
    // so such a string would come back changed. Hex keeps it exact: a lone byte 0xE9 is stored as
    // "bsz:e9". Strings with a zero byte take the same way.
    if (IsValidUtf8(value.GetString(), static_cast<size_t>(value.GetLength())) && value.Find('\0') < 0)
        return WriteRaw(name, kStringPrefix + value);
    return WriteRaw(name, kByteStringPrefix +
                              ToHex(reinterpret_cast<const BYTE*>(value.GetString()), static_cast<size_t>(value.GetLength())));
}
