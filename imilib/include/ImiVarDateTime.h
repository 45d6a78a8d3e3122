#pragma once
// The date and time values: the EXIF date-time (which can also carry a shift to
// apply to each file's own date), the IPTC date and time with their fixed raw
// forms, and the file-system times, which have no raw form.
#include "ImiVar.h"
#include "OleDateTime.h"

// Only a date that is valid is shown or written; every failure leaves the value unchanged.
class CImiVarExifDateTime : public CImiVarCopyable<CImiVarExifDateTime>
{
    IMI_DECLARE_CLASS();

public:
    CImiVarExifDateTime() : CImiVarCopyable(IMI_TYPE_ASCII) {}

    // Mode '=' with a valid date; a shift ('+', '-') is an edit, never written itself.
    BOOL IsValid() const override;
    // Applies this value to target: '=' sets target's date, '+' and '-' move target's own
    // date by the shift. A shift needs a valid target date of this class, else nothing changes.
    void CopyTo(CImiPtr<CImiVar>& target) const override;
    i32 GetCount() const override;
    i32 GetRawSize() const override;
    // By the dates when other is exactly this class; else 0.
    i32 Compare(const CImiVar& other) const override;
    BOOL GetULong(u32* out, i32 index) const override;
    BOOL SetULong(u32 value, i32 index) override;
    // "YYYY:MM:DD HH:MM:SS" in the first count bytes (count at least 19); the mode stays.
    BOOL ReadRaw(const BYTE* data, i32 size, i32 count, i32 byteOrder) override;
    // The 19 characters, zero-padded, no NUL.
    BOOL WriteRaw(BYTE* buffer, i32 size, i32 byteOrder) const override;
    // '=': the date in the user's locale; '+'/'-': the shift as "+ %D / %H:%M:%S".
    BOOL ToString(CString& out, i32 maxItems) const override;
    // A text starting with a digit is a date (the mode stays); with '+' or '-' a shift.
    BOOL FromString(const CString& text, i32 maxItems) override;
    BOOL ToShortString(CString& out) const override;

    void GetDateTime(COleDateTime& out) const { out = m_date; }
    void GetShift(COleDateTimeSpan& out) const { out = m_shift; }
    char GetMode() const { return static_cast<char>(m_mode); }
    // Date and mode '='; false, unchanged, for a date that is not valid.
    BOOL SetDateTime(const COleDateTime& date);
    // Mode '+' or '-' and the shift; false, unchanged, for another mode or an invalid span.
    BOOL SetShift(char mode, const COleDateTimeSpan& shift);
    void CopyFrom(const CImiVarExifDateTime& other);

private:
    COleDateTime m_date;
    i32 m_mode = '=';
    COleDateTimeSpan m_shift;
};

class CImiVarIptcDate : public CImiVarCopyable<CImiVarIptcDate>
{
    IMI_DECLARE_CLASS();

public:
    CImiVarIptcDate() : CImiVarCopyable(IMI_TYPE_IPTCDATE) {}

    BOOL IsValid() const override;
    i32 GetCount() const override;
    i32 GetRawSize() const override;
    // 1 unless other's type code is 11; else by the dates.
    i32 Compare(const CImiVar& other) const override;
    BOOL GetULong(u32* out, i32 index) const override;
    BOOL SetULong(u32 value, i32 index) override;
    // Exactly 8 bytes CCYYMMDD.
    BOOL ReadRaw(const BYTE* data, i32 size, i32 count, i32 byteOrder) override;
    BOOL WriteRaw(BYTE* buffer, i32 size, i32 byteOrder) const override;
    // The user's date form.
    BOOL ToString(CString& out, i32 maxItems) const override;
    BOOL FromString(const CString& text, i32 maxItems) override;
    BOOL ToShortString(CString& out) const override;

    void GetDate(COleDateTime& out) const { out = m_date; }
    // The day of date at 00:00:00; false, unchanged, for a date that is not valid.
    BOOL SetDate(const COleDateTime& date);
    // 0 when the date is valid (as COleDateTime::SetDateTime answers), else 1 and unchanged.
    i32 SetDate(i32 year, i32 month, i32 day);
    void CopyFrom(const CImiVarIptcDate& other) { m_date = other.m_date; }

private:
    COleDateTime m_date;
};

// A time of day with its offset from UTC; not valid until it has a zone sign.
class CImiVarIptcTime : public CImiVarCopyable<CImiVarIptcTime>
{
    IMI_DECLARE_CLASS();

public:
    CImiVarIptcTime() : CImiVarCopyable(IMI_TYPE_IPTCTIME) {}

    BOOL IsValid() const override;
    i32 GetCount() const override;
    i32 GetRawSize() const override;
    // 1 unless other's type code is 12; else by the times, zones ignored.
    i32 Compare(const CImiVar& other) const override;
    BOOL GetULong(u32* out, i32 index) const override;
    BOOL SetULong(u32 value, i32 index) override;
    // Exactly 11 bytes HHMMSS±HHMM.
    BOOL ReadRaw(const BYTE* data, i32 size, i32 count, i32 byteOrder) override;
    BOOL WriteRaw(BYTE* buffer, i32 size, i32 byteOrder) const override;
    // The user's time form, " + " or " - ", and the zone as "%H:%M".
    BOOL ToString(CString& out, i32 maxItems) const override;
    // The user's time form with an optional zone "± HH:MM"; without one, a value that
    // has no zone yet gets +00:00.
    BOOL FromString(const CString& text, i32 maxItems) override;
    BOOL ToShortString(CString& out) const override;

    void GetTime(COleDateTime& out) const { out = m_time; }
    // The time of day of time, on 1899-12-30; false, unchanged, when it is not valid.
    BOOL SetTime(const COleDateTime& time);
    // 0 when the time is valid, else 1 and unchanged.
    i32 SetTime(i32 hour, i32 minute, i32 second);
    void CopyFrom(const CImiVarIptcTime& other);

private:
    COleDateTime m_time;
    i32 m_zoneSign = 0;
    COleDateTimeSpan m_zone;
};

// No raw form and no text parse: file times are read only.
class CImiVarSysDateTime : public CImiVarCopyable<CImiVarSysDateTime>
{
    IMI_DECLARE_CLASS();

public:
    CImiVarSysDateTime() : CImiVarCopyable(IMI_TYPE_SYSDATETIME) {}
    explicit CImiVarSysDateTime(const COleDateTime& dateTime) : CImiVarCopyable(IMI_TYPE_SYSDATETIME), m_dateTime(dateTime)
    {
    }

    BOOL IsValid() const override;
    i32 GetCount() const override;
    i32 GetRawSize() const override;
    // 1 unless other's type code is 13; else by the date-times.
    i32 Compare(const CImiVar& other) const override;
    BOOL GetULong(u32* out, i32 index) const override;
    BOOL SetULong(u32 value, i32 index) override;
    BOOL ReadRaw(const BYTE* data, i32 size, i32 count, i32 byteOrder) override;
    BOOL WriteRaw(BYTE* buffer, i32 size, i32 byteOrder) const override;
    // "%d.%m.%Y %H:%M:%S".
    BOOL ToString(CString& out, i32 maxItems) const override;
    BOOL FromString(const CString& text, i32 maxItems) override;
    BOOL ToShortString(CString& out) const override;

    void GetDateTime(COleDateTime& out) const { out = m_dateTime; }
    BOOL SetDateTime(const COleDateTime& dateTime);
    void CopyFrom(const CImiVarSysDateTime& other) { m_dateTime = other.m_dateTime; }

private:
    COleDateTime m_dateTime;
};

// The order of two date-times: -1, 0 or 1; those that are not valid sort first.
i32 CompareDateTimes(const COleDateTime& a, const COleDateTime& b);
