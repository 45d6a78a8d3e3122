/*
 * Implements four date and time values: an EXIF date that may instead hold a shift, an IPTC date,
 * an IPTC time with a zone, and a date and time without a raw form. Raw bytes and text are parsed
 * into COleDateTime members, from which the output methods format. In the first three classes the
 * raw readers and the setters check their input before they store it, so a failed call leaves the
 * members as they were. An EXIF shift is an edit, which CopyTo applies to the date in the target
 * value.
 */
#include "ImiVarDateTime.h"

#include "ImiDateText.h"
#include "ImiVarArray.h"

#include <algorithm>
#include <cstring>
#include <string>

IMI_IMPLEMENT_CLASS(CImiVarExifDateTime, CImiVar)
IMI_IMPLEMENT_CLASS(CImiVarIptcDate, CImiVar)
IMI_IMPLEMENT_CLASS(CImiVarIptcTime, CImiVar)
IMI_IMPLEMENT_CLASS(CImiVarSysDateTime, CImiVar)

namespace {

// Characters in "YYYY:MM:DD HH:MM:SS"; a closing NUL is not counted.
constexpr i32 kExifDateTimeSize = 19;
constexpr i32 kIptcDateSize = 8;
// Six digits of time, the zone sign and four digits of zone, as in "102030+0200".
constexpr i32 kIptcTimeSize = 11;
constexpr i32 kSysDateTimeSize = 8;
constexpr i32 kMaxZoneHours = 23;
constexpr i32 kMaxZoneMinutes = 59;

bool IsValidDate(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The first size bytes of data as a NUL-terminated text (the raw forms carry no NUL).
std::string Terminated(const BYTE* data, i32 size)
{
    return std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
}

void CopyText(const CString& text, BYTE* buffer)
{
    // Writes as many bytes as the text has and adds no NUL; callers test the buffer against the
    // fixed raw size first.
    std::copy(text.Str().begin(), text.Str().end(), buffer);
}

// Splits a trailing zone "± H:MM" off text: the digits after the sign, ':' and one or two
// digits at the end. Without such a suffix, text stays whole and the result is false.
bool SplitZone(std::string& text, char& sign, i32& hours, i32& minutes)
{
    // Works backwards from the end. "10:20:30 + 2:05" reads 05, the colon and 2, skips the blank,
    // finds the plus and leaves "10:20:30 ". Plain "10:20:30" reads 30 and 20, then meets a colon
    // instead of a sign, so it has no zone.
    size_t end = text.size();
    while (end > 0 && IsSpace(text[end - 1]))
        --end;
    auto readBack = [&text](size_t& at, i32& value) {
        i32 digits = 0;
        i32 number = 0;
        i32 scale = 1;
        while (at > 0 && digits < 2 && IsDigit(text[at - 1]))
        {
            number += (text[at - 1] - '0') * scale;
            scale *= 10;
            --at;
            ++digits;
        }
        value = number;
        return digits > 0;
    };
    size_t at = end;
    i32 m = 0;
    i32 h = 0;
    if (!readBack(at, m) || at == 0 || text[at - 1] != ':')
        return false;
    --at;
    if (!readBack(at, h))
        return false;
    while (at > 0 && IsSpace(text[at - 1]))
        --at;
    if (at == 0 || (text[at - 1] != '+' && text[at - 1] != '-'))
        return false;
    sign = text[at - 1];
    hours = h;
    minutes = m;
    text.resize(at - 1);
    return true;
}

} // namespace

i32 CompareDateTimes(const COleDateTime& a, const COleDateTime& b)
{
    const bool aValid = IsValidDate(a);
    const bool bValid = IsValidDate(b);
    // An invalid date sorts before a valid one and two invalid dates are equal, so the operators
    // below see valid dates only.
    if (!aValid || !bValid)
        return aValid ? 1 : (bValid ? -1 : 0);
    return a < b ? -1 : (a > b ? 1 : 0);
}

// CImiVarExifDateTime

BOOL CImiVarExifDateTime::IsValid() const
{
    return m_mode == '=' && IsValidDate(m_date);
}

// A date replaces the target's date, and a shift moves it: a target at 10:00 with an edit of plus
// 1 hour ends at 11:00. SetDateTime also sets the target's mode to '=', so the target holds a
// plain date afterwards. A shift over an invalid target date changes nothing.
void CImiVarExifDateTime::CopyTo(CImiPtr<CImiVar>& target) const
{
    const bool shift = m_mode == '+' || m_mode == '-';
    if (!target || !target->IsA(&ClassInfo))
    {
        // A shift has no date of its own to give another kind of value; a null target
        // takes the edit itself, which is not valid and so never written.
        if (!target || !shift)
            target = Clone();
        return;
    }
    auto* file = static_cast<CImiVarExifDateTime*>(target.Get());
    if (m_mode == '=')
        file->SetDateTime(m_date);
    else if (shift && IsValidDate(file->m_date))
        file->SetDateTime(m_mode == '+' ? file->m_date + m_shift : file->m_date - m_shift);
}

i32 CImiVarExifDateTime::GetCount() const
{
    return kExifDateTimeSize;
}

i32 CImiVarExifDateTime::GetRawSize() const
{
    return kExifDateTimeSize;
}

i32 CImiVarExifDateTime::Compare(const CImiVar& other) const
{
    if (!other.IsA(&ClassInfo))
        return 0;
    return CompareDateTimes(m_date, static_cast<const CImiVarExifDateTime&>(other).m_date);
}

BOOL CImiVarExifDateTime::GetULong(u32*, i32) const
{
    return FALSE;
}

BOOL CImiVarExifDateTime::SetULong(u32, i32)
{
    return FALSE;
}

BOOL CImiVarExifDateTime::ReadRaw(const BYTE* data, i32 size, i32 count, i32)
{
    // count is the length of the field and may exceed 19, for example 20 with a closing NUL, but
    // it must lie within the size bytes given.
    if (!data || size < count || count < kExifDateTimeSize)
        return FALSE;
    std::string text = Terminated(data, count);
    // Cuts at the first NUL, so that neither it nor the bytes after it reach the parser.
    text.resize(strlen(text.c_str()));
    COleDateTime date;
    if (!ParseExifDateTime(CString(std::move(text)), &date))
        return FALSE;
    m_date = date;
    return TRUE;
}

BOOL CImiVarExifDateTime::WriteRaw(BYTE* buffer, i32 size, i32) const
{
    CString text;
    if (!buffer || size < kExifDateTimeSize || !FormatExifDateTime(m_date, &text))
        return FALSE;
    CopyText(text, buffer);
    return TRUE;
}

BOOL CImiVarExifDateTime::ToString(CString& out, i32) const
{
    if (m_mode == '=')
        return DateTimeToText(&m_date, &out);
    if (m_mode == '+' || m_mode == '-')
        return DateShiftToText(&m_shift, static_cast<char>(m_mode), &out);
    return FALSE;
}

BOOL CImiVarExifDateTime::FromString(const CString& text, i32)
{
    // The first character after the blanks picks the form: a digit means a date, a sign means a
    // shift. Empty text ends at the NUL and is refused.
    const char* p = text.GetString();
    while (IsSpace(*p))
        ++p;
    if (IsDigit(*p))
        return TextToDateTime(text, &m_date);
    if (*p == '+' || *p == '-')
    {
        char mode = 0;
        if (!TextToDateShift(text, &m_shift, &mode))
            return FALSE;
        m_mode = mode;
        return TRUE;
    }
    return FALSE;
}

BOOL CImiVarExifDateTime::ToShortString(CString& out) const
{
    return ToString(out, 0);
}

BOOL CImiVarExifDateTime::SetDateTime(const COleDateTime& date)
{
    if (!IsValidDate(date))
        return FALSE;
    m_date = date;
    m_mode = '=';
    return TRUE;
}

BOOL CImiVarExifDateTime::SetShift(char mode, const COleDateTimeSpan& shift)
{
    if ((mode != '+' && mode != '-') || shift.GetStatus() != COleDateTimeSpan::valid)
        return FALSE;
    // m_date is kept; ToString and CopyTo go by the mode to choose between date and shift.
    m_mode = mode;
    m_shift = shift;
    return TRUE;
}

// Carries mode and shift along with the date, so a copy of an unapplied shift still acts as a
// shift.
void CImiVarExifDateTime::CopyFrom(const CImiVarExifDateTime& other)
{
    m_date = other.m_date;
    m_mode = other.m_mode;
    m_shift = other.m_shift;
}

// CImiVarIptcDate

BOOL CImiVarIptcDate::IsValid() const
{
    return TRUE;
}

i32 CImiVarIptcDate::GetCount() const
{
    return 1;
}

i32 CImiVarIptcDate::GetRawSize() const
{
    return kIptcDateSize;
}

i32 CImiVarIptcDate::Compare(const CImiVar& other) const
{
    // An IPTC date and an IPTC time each give 1 against the other, so for another kind of value 1
    // means different, not greater. The class test also guards the cast below.
    if (other.GetType().GetCode() != IMI_TYPE_IPTCDATE || !other.IsA(&ClassInfo))
        return 1;
    return CompareDateTimes(m_date, static_cast<const CImiVarIptcDate&>(other).m_date);
}

BOOL CImiVarIptcDate::GetULong(u32*, i32) const
{
    return FALSE;
}

BOOL CImiVarIptcDate::SetULong(u32, i32)
{
    return FALSE;
}

BOOL CImiVarIptcDate::ReadRaw(const BYTE* data, i32 size, i32, i32)
{
    // Exactly 8 bytes are needed: "20240131" gives 2024, 1 and 31. SetDate then refuses impossible
    // days such as 31 February.
    if (!data || size != kIptcDateSize)
        return FALSE;
    i32 f[3] = {};
    if (ScanDateFields(Terminated(data, size).c_str(), "%4d%2d%2d", f) != 3)
        return FALSE;
    return SetDate(f[0], f[1], f[2]) == 0;
}

BOOL CImiVarIptcDate::WriteRaw(BYTE* buffer, i32 size, i32) const
{
    if (!buffer || size < kIptcDateSize || !IsValidDate(m_date))
        return FALSE;
    CString text;
    text.Format("%04d%02d%02d", m_date.GetYear(), m_date.GetMonth(), m_date.GetDay());
    CopyText(text, buffer);
    return TRUE;
}

BOOL CImiVarIptcDate::ToString(CString& out, i32) const
{
    if (!IsValidDate(m_date))
        return FALSE;
    out = m_date.Format(VAR_DATEVALUEONLY, LANG_USER_DEFAULT);
    return TRUE;
}

BOOL CImiVarIptcDate::FromString(const CString& text, i32)
{
    COleDateTime date;
    // ParseDateTime takes a NUL-terminated string, so anything after an embedded NUL would be
    // dropped silently; such text is refused instead.
    if (HasNul(text) || !date.ParseDateTime(text.GetString(), VAR_DATEVALUEONLY, LANG_USER_DEFAULT))
        return FALSE;
    m_date = date;
    return TRUE;
}

BOOL CImiVarIptcDate::ToShortString(CString& out) const
{
    return ToString(out, 0);
}

BOOL CImiVarIptcDate::SetDate(const COleDateTime& date)
{
    if (!IsValidDate(date))
        return FALSE;
    // Passing year, month and day drops the time of day, which CompareDateTimes would otherwise
    // take into account.
    return SetDate(date.GetYear(), date.GetMonth(), date.GetDay()) == 0;
}

// Returns 0 on success and 1 on failure, the reverse of the BOOL overload, hence the callers'
// comparisons with 0.
i32 CImiVarIptcDate::SetDate(i32 year, i32 month, i32 day)
{
    COleDateTime date;
    if (date.SetDate(year, month, day) != 0)
        return 1;
    m_date = date;
    return 0;
}

// CImiVarIptcTime

BOOL CImiVarIptcTime::IsValid() const
{
    // The zone sign must be set as well as the time; WriteRaw relies on this to produce its eleven
    // characters.
    return (m_zoneSign == '+' || m_zoneSign == '-') && IsValidDate(m_time);
}

i32 CImiVarIptcTime::GetCount() const
{
    return 1;
}

i32 CImiVarIptcTime::GetRawSize() const
{
    return kIptcTimeSize;
}

i32 CImiVarIptcTime::Compare(const CImiVar& other) const
{
    if (other.GetType().GetCode() != IMI_TYPE_IPTCTIME || !other.IsA(&ClassInfo))
        return 1;
    return CompareDateTimes(m_time, static_cast<const CImiVarIptcTime&>(other).m_time);
}

BOOL CImiVarIptcTime::GetULong(u32*, i32) const
{
    return FALSE;
}

BOOL CImiVarIptcTime::SetULong(u32, i32)
{
    return FALSE;
}

BOOL CImiVarIptcTime::ReadRaw(const BYTE* data, i32 size, i32, i32)
{
    if (!data || size != kIptcTimeSize)
        return FALSE;
    i32 f[6] = {};
    // "102030+0200" gives 10, 20, 30, the character code of '+', 2 and 0; all six fields must be
    // found.
    if (ScanDateFields(Terminated(data, size).c_str(), "%2d%2d%2d%1c%2d%2d", f) != 6)
        return FALSE;
    const i32 sign = f[3];
    if ((sign != '+' && sign != '-') || f[4] > kMaxZoneHours || f[5] > kMaxZoneMinutes)
        return FALSE;
    COleDateTime time;
    if (time.SetTime(f[0], f[1], f[2]) != 0)
        return FALSE;
    m_time = time;
    m_zoneSign = sign;
    m_zone = COleDateTimeSpan(0, f[4], f[5], 0);
    return TRUE;
}

BOOL CImiVarIptcTime::WriteRaw(BYTE* buffer, i32 size, i32) const
{
    if (!buffer || size < kIptcTimeSize || !IsValid())
        return FALSE;
    CString text;
    text.Format("%02d%02d%02d%c%02d%02d", m_time.GetHour(), m_time.GetMinute(), m_time.GetSecond(),
                static_cast<char>(m_zoneSign), m_zone.GetHours(), m_zone.GetMinutes());
    CopyText(text, buffer);
    return TRUE;
}

BOOL CImiVarIptcTime::ToString(CString& out, i32) const
{
    if (!IsValidDate(m_time))
        return FALSE;
    out = m_time.Format(VAR_TIMEVALUEONLY, LANG_USER_DEFAULT);
    // Appends the zone in the form " + 02:00", a suffix that SplitZone can take off when the text
    // is read back.
    out += m_zoneSign == '+' ? " + " : " - ";
    out += m_zone.Format("%H:%M");
    return TRUE;
}

BOOL CImiVarIptcTime::FromString(const CString& text, i32)
{
    if (HasNul(text))
        return FALSE;
    std::string timeText = text.Str();
    char sign = 0;
    i32 hours = 0;
    i32 minutes = 0;
    const bool hasZone = SplitZone(timeText, sign, hours, minutes);
    if (hasZone && (hours > kMaxZoneHours || minutes > kMaxZoneMinutes))
        return FALSE;
    COleDateTime time;
    if (!time.ParseDateTime(timeText.c_str(), VAR_TIMEVALUEONLY, LANG_USER_DEFAULT))
        return FALSE;
    m_time = time;
    // Text without a zone keeps the zone already held. Only a value that had none gets a plus with
    // a zero offset, which lets IsValid succeed.
    if (hasZone)
    {
        m_zoneSign = sign;
        m_zone = COleDateTimeSpan(0, hours, minutes, 0);
    }
    else if (m_zoneSign != '+' && m_zoneSign != '-')
    {
        m_zoneSign = '+';
        m_zone = COleDateTimeSpan();
    }
    return TRUE;
}

BOOL CImiVarIptcTime::ToShortString(CString& out) const
{
    return ToString(out, 0);
}

BOOL CImiVarIptcTime::SetTime(const COleDateTime& time)
{
    if (!IsValidDate(time))
        return FALSE;
    return SetTime(time.GetHour(), time.GetMinute(), time.GetSecond()) == 0;
}

i32 CImiVarIptcTime::SetTime(i32 hour, i32 minute, i32 second)
{
    COleDateTime time;
    if (time.SetTime(hour, minute, second) != 0)
        return 1;
    // The zone stays as it was; a value without a zone sign needs one before WriteRaw accepts it.
    m_time = time;
    return 0;
}

void CImiVarIptcTime::CopyFrom(const CImiVarIptcTime& other)
{
    m_time = other.m_time;
    m_zoneSign = other.m_zoneSign;
    m_zone = other.m_zone;
}

// CImiVarSysDateTime

BOOL CImiVarSysDateTime::IsValid() const
{
    return TRUE;
}

i32 CImiVarSysDateTime::GetCount() const
{
    return 1;
}

i32 CImiVarSysDateTime::GetRawSize() const
{
    return kSysDateTimeSize;
}

i32 CImiVarSysDateTime::Compare(const CImiVar& other) const
{
    if (other.GetType().GetCode() != IMI_TYPE_SYSDATETIME || !other.IsA(&ClassInfo))
        return 1;
    return CompareDateTimes(m_dateTime, static_cast<const CImiVarSysDateTime&>(other).m_dateTime);
}

BOOL CImiVarSysDateTime::GetULong(u32*, i32) const
{
    return FALSE;
}

BOOL CImiVarSysDateTime::SetULong(u32, i32)
{
    return FALSE;
}

BOOL CImiVarSysDateTime::ReadRaw(const BYTE*, i32, i32, i32)
{
    return FALSE;
}

BOOL CImiVarSysDateTime::WriteRaw(BYTE*, i32, i32) const
{
    // Refuses although GetRawSize reports 8, so RawBytesOf fails for this class and SetFilePrint
    // keeps no text for it.
    return FALSE;
}

BOOL CImiVarSysDateTime::ToString(CString& out, i32) const
{
    if (!IsValidDate(m_dateTime))
        return FALSE;
    // A fixed day-first layout such as "31.01.2024 10:20:30", while the IPTC texts follow the
    // user's locale.
    out = m_dateTime.Format("%d.%m.%Y %H:%M:%S");
    return TRUE;
}

BOOL CImiVarSysDateTime::FromString(const CString&, i32)
{
    return FALSE;
}

BOOL CImiVarSysDateTime::ToShortString(CString& out) const
{
    return ToString(out, 0);
}

BOOL CImiVarSysDateTime::SetDateTime(const COleDateTime& dateTime)
{
    // Stored even when invalid; ToString then returns FALSE and CompareDateTimes puts it before
    // valid dates.
    m_dateTime = dateTime;
    return TRUE;
}
