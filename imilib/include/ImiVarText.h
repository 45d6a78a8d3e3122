#pragma once
// The text values: CImiVarAscii for ASCII tags, IPTC texts and the File texts,
// and CImiVarExifComment for the EXIF user comment with its character-code
// prefix. Elements are characters: counts are lengths, maxItems limits characters.
#include "ImiVar.h"

#include <vector>

// Texts without regard to ASCII case, bytes unsigned, up to the first NUL: -1, 0 or 1.
i32 CompareTextNoCase(const CString& a, const CString& b);

// The operations CImiVarAscii and CImiVarXmpText share; no class record of its own.
class CImiVarTextBase : public CImiVar
{
public:
    i32 GetCount() const override;
    // The character as a signed 8-bit number widened to 32 bits.
    BOOL GetULong(u32* out, i32 index) const override;
    BOOL SetULong(u32 value, i32 index) override;
    // The first count bytes, up to the first NUL among them.
    BOOL ReadRaw(const BYTE* data, i32 size, i32 count, i32 byteOrder) override;
    // The first maxItems characters (all for 0), never cutting a UTF-8 sequence.
    BOOL ToString(CString& out, i32 maxItems) const override;
    // False, unchanged, for an empty text or one holding a NUL byte.
    BOOL FromString(const CString& text, i32 maxItems) override;
    BOOL ToShortString(CString& out) const override;

    // NUL-terminated.
    const char* GetText() const { return m_text.GetString(); }
    // Index up to the length; at the length the NUL.
    char GetAt(i32 index) const { return m_text.GetAt(index); }
    BOOL SetAt(char c, i32 index);

protected:
    explicit CImiVarTextBase(u16 type) : CImiVar(type) {}
    CImiVarTextBase(u16 type, i32 count, char c);
    // length 0 takes data up to its NUL; the text ends at the first NUL taken.
    CImiVarTextBase(u16 type, const char* data, i32 length);

    CString m_text;
};

class CImiVarAscii : public CImiVarCopyable<CImiVarAscii, CImiVarTextBase>
{
    IMI_DECLARE_CLASS();

public:
    CImiVarAscii() : CImiVarCopyable(IMI_TYPE_ASCII) {}
    // count copies of c (NULs included); empty when count is below 1.
    CImiVarAscii(i32 count, char c) : CImiVarCopyable(IMI_TYPE_ASCII, count, c) {}
    CImiVarAscii(const char* data, i32 length) : CImiVarCopyable(IMI_TYPE_ASCII, data, length) {}

    BOOL IsValid() const override;
    i32 GetRawSize() const override;
    // Texts of two ASCII values without regard to case; any other value gives 0.
    i32 Compare(const CImiVar& other) const override;
    // The characters without a terminating NUL.
    BOOL WriteRaw(BYTE* buffer, i32 size, i32 byteOrder) const override;

    void CopyFrom(const CImiVarAscii& other) { m_text = other.m_text; }
};

// Its raw form: 8 bytes of character code, then the text. A comment read from a
// file keeps those bytes and writes them back until its text changes, so JIS
// and UNICODE comments survive a rewrite; a new text is written as ASCII.
class CImiVarExifComment : public CImiVarCopyable<CImiVarExifComment>
{
    IMI_DECLARE_CLASS();

public:
    CImiVarExifComment() : CImiVarCopyable(IMI_TYPE_UNDEFINED) {}

    BOOL IsValid() const override;
    // The kept raw size, else the length + 8.
    i32 GetCount() const override;
    i32 GetRawSize() const override;
    i32 Compare(const CImiVar& other) const override;
    BOOL GetULong(u32* out, i32 index) const override;
    BOOL SetULong(u32 value, i32 index) override;
    // Codes "ASCII", "JIS", "UNICODE"/"Unicode" (UTF-16, low byte first) and the
    // undefined code (eight zero bytes, the text read as ASCII); others fail.
    BOOL ReadRaw(const BYTE* data, i32 size, i32 count, i32 byteOrder) override;
    BOOL WriteRaw(BYTE* buffer, i32 size, i32 byteOrder) const override;
    BOOL ToString(CString& out, i32 maxItems) const override;
    BOOL FromString(const CString& text, i32 maxItems) override;
    BOOL ToShortString(CString& out) const override;

    const char* GetText() const { return m_text.GetString(); }
    // Null gives the empty text; a different text drops the kept raw bytes.
    void SetText(const char* text);
    void CopyFrom(const CImiVarExifComment& other);

private:
    void ReplaceText(const CString& text);

    CString m_text;
    std::vector<BYTE> m_raw;
};
