#pragma once
// RegKey: one key of the settings store, in the manner of the registry.
//
// A top-level key is one INI file (wxFileConfig); its subkeys are groups of
// that file. Values are typed: a DWORD, a binary value (the exact byte image,
// written as hex) or a string. Asking for a value of another type fails, as it
// does in the registry.
#include "CString.h"
#include "HResult.h"
#include "WinTypes.h"

#include <memory>
#include <vector>

class wxFileConfig;

class RegKey
{
public:
    RegKey();
    ~RegKey();
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;

    // Opens the key stored in storeFile for reading; fails when the file does not exist.
    HRESULT Open(const CString& storeFile);
    // Opens a subkey of an open key for reading; fails when it does not exist.
    HRESULT Open(const RegKey& parent, const CString& subkey);
    // Opens or creates the key for reading and writing, with the folders along the path.
    HRESULT Create(const CString& storeFile);
    HRESULT Create(const RegKey& parent, const CString& subkey);
    // Writes pending changes of a writable key; the file is replaced atomically.
    HRESULT Flush();
    // Flushes a writable key and closes it.
    void Close();

    bool IsOpen() const { return m_store != nullptr; }

    HRESULT QueryDWORDValue(const char* name, u32& value) const;
    HRESULT QueryBinaryValue(const char* name, std::vector<BYTE>& data) const;
    HRESULT QueryStringValue(const char* name, CString& value) const;

    HRESULT SetDWORDValue(const char* name, u32 value);
    HRESULT SetBinaryValue(const char* name, const void* data, size_t size);
    HRESULT SetStringValue(const char* name, const CString& value);

private:
    HRESULT ReadRaw(const char* name, CString& text) const;
    HRESULT WriteRaw(const char* name, const CString& text);

    struct Store;
    std::shared_ptr<Store> m_store;
    CString m_group;  // "/" for the top-level key, else "/" + subkey path
    bool m_writable = false;
};
