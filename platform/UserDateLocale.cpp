/*
 * Turns strftime-style date and time patterns into element lists that drive both formatting and
 * parsing. The constructor compiles each pattern with ReadPattern and falls back to an ISO form
 * when it cannot be used. Formatting walks one list, while Parse joins lists in an order of
 * preference and lets MatchSequence match them against the whole text. GetUserDateLocale supplies
 * the instance built from the environment unless SetUserDateLocale has put another in its place.
 */
#include "UserDateLocale.h"

#include "CFormat.h"
#include "OleDateTime.h"

#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <memory>

namespace {

// The pattern itself is depth 0, so %r may expand to text that holds %T, but nothing deeper. This
// also stops an am/pm pattern that contains %r from expanding forever.
constexpr int kMaxExpansionDepth = 2;
// Two-digit years read as 1930 to 2029.
constexpr i32 kTwoDigitYearPivot = 30;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

char AsciiLower(char c)
{
    // Bytes outside A to Z pass unchanged, so non-ASCII marker text is compared byte for byte.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

void SkipBlanks(const char*& p)
{
    while (IsBlank(*p))
        ++p;
}

// Compares the start of p with text, ASCII letters without regard to case.
bool StartsWithNoCase(const char* p, const std::string& text)
{
    // The terminator test stops the loop before it reads past the end of p. An empty text matches
    // everything, which is why AmPmUsable rejects empty markers.
    for (size_t i = 0; i < text.size(); ++i)
        if (p[i] == '\0' || AsciiLower(p[i]) != AsciiLower(text[i]))
            return false;
    return true;
}

// The fields read while matching; -1 for those not met.
struct MatchedFields
{
    i32 year = -1;
    // Tells a short year from a padded one: "25" becomes 2025, but "0025" stays year 25.
    i32 yearDigits = 0;
    i32 month = -1;
    i32 day = -1;
    i32 hour = -1;
    i32 hour12 = -1;
    i32 minute = -1;
    i32 second = -1;
    i32 pm = -1;
};

// Owns a locale_t.
class LocaleHandle
{
public:
    explicit LocaleHandle(locale_t locale) : m_locale(locale) {}
    ~LocaleHandle()
    {
        if (m_locale)
            freelocale(m_locale);
    }
    LocaleHandle(const LocaleHandle&) = delete;
    LocaleHandle& operator=(const LocaleHandle&) = delete;

    locale_t Get() const { return m_locale; }

private:
    locale_t m_locale;
};

std::string LocaleNameOfEnvironment()
{
    // The first variable that is set and not empty decides, in the order of precedence POSIX gives
    // these variables.
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"})
    {
        const char* value = getenv(variable);
        if (value && *value)
            return value;
    }
    return "C";
}

bool IsCLocaleName(const std::string& name)
{
    // The rfind from position 0 is a prefix test, so "C.UTF-8" counts as the C locale.
    return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

// A locale put in place by SetUserDateLocale; null while the environment's is used.
std::unique_ptr<CUserDateLocale>& InjectedLocale()
{
    // Created on first use, so it does not depend on the initialization order of other statics.
    static std::unique_ptr<CUserDateLocale> injected;
    return injected;
}

} // namespace

CUserDateLocale::CUserDateLocale(const std::string& datePattern, const std::string& timePattern,
                                 const std::string& amText, const std::string& pmText,
                                 const std::string& ampmPattern)
    : m_am(amText), m_pm(pmText)
{
    // ReadPattern leaves its output alone on failure, so the second call simply fills m_date with
    // the ISO form.
    if (!ReadPattern(datePattern, ampmPattern, true, m_date))
        ReadPattern("%Y-%m-%d", ampmPattern, true, m_date);
    bool timeRead = ReadPattern(timePattern, ampmPattern, false, m_time);
    // Hours on a 12-hour clock cannot be read back without two distinct markers, so such a pattern
    // is given up for the 24-hour form. A 24-hour pattern that shows a marker is given up too.
    if (timeRead && !AmPmUsable())
        for (const Element& e : m_time)
            if (e.kind == Kind::Hour12 || e.kind == Kind::AmPm)
                timeRead = false;
    if (!timeRead)
        ReadPattern("%H:%M:%S", ampmPattern, false, m_time);
}

CUserDateLocale CUserDateLocale::Iso()
{
    return CUserDateLocale("%Y-%m-%d", "%H:%M:%S");
}

CUserDateLocale CUserDateLocale::FromEnvironment()
{
    // The C locale's own date format is month/day/two-digit year; ISO is used in its place.
    if (IsCLocaleName(LocaleNameOfEnvironment()))
        return Iso();
    // Loads only the time category from the environment and leaves the process's global locale
    // unchanged. It yields null for a locale that is not installed.
    LocaleHandle locale(newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr)));
    if (!locale.Get())
        return Iso();
    // The strings belong to the locale object; the constructor's arguments copy them before the
    // handle frees it.
    return CUserDateLocale(nl_langinfo_l(D_FMT, locale.Get()), nl_langinfo_l(T_FMT, locale.Get()),
                           nl_langinfo_l(AM_STR, locale.Get()), nl_langinfo_l(PM_STR, locale.Get()),
                           nl_langinfo_l(T_FMT_AMPM, locale.Get()));
}

bool CUserDateLocale::AmPmUsable() const
{
    // Neither marker may begin with the other, ignoring case: with "A" and "AM" the shorter would
    // also match the start of the longer.
    return !m_am.empty() && !m_pm.empty() && !StartsWithNoCase(m_am.c_str(), m_pm) &&
           !StartsWithNoCase(m_pm.c_str(), m_am);
}

bool CUserDateLocale::ReadPattern(const std::string& source, const std::string& ampmPattern, bool wantDate,
                                  Pattern& out)
{
    // Built locally and moved to out at the end, so a refused source leaves out as it was.
    Pattern pattern;
    auto addLiteral = [&pattern](const std::string& text) {
        // Adjacent literal characters are merged, so a separator such as ". " is one element. The
        // handling of seconds below relies on this when it looks just one element back.
        if (!pattern.empty() && pattern.back().kind == Kind::Literal)
            pattern.back().text += text;
        else
        {
            Element e;
            e.text = text;
            pattern.push_back(e);
        }
    };
    auto addField = [&pattern](Kind kind, bool spacePadded) {
        Element e;
        e.kind = kind;
        e.spacePadded = spacePadded;
        pattern.push_back(e);
    };

    // Appends the elements of text; false for a conversion this class cannot read.
    auto append = [&](const std::string& text, int depth, auto& self) -> bool {
        // The lambda receives itself as self, since it cannot name itself while being defined.
        for (size_t i = 0; i < text.size(); ++i)
        {
            if (text[i] != '%')
            {
                addLiteral(std::string(1, text[i]));
                continue;
            }
            bool spacePadded = false;
            ++i;
            // The last flag decides: "%_d" pads with a space, while "%-d" is treated like "%d".
            // Width digits and the E and O modifiers are skipped without effect.
            while (i < text.size() && strchr("_-0^#", text[i]))
                spacePadded = text[i++] == '_';
            while (i < text.size() && IsDigit(text[i]))
                ++i;
            if (i < text.size() && (text[i] == 'E' || text[i] == 'O'))
                ++i;
            // A conversion cut short by the end of the text, such as a lone "%", refuses the whole
            // pattern.
            if (i >= text.size())
                return false;
            const char* expansion = nullptr;
            switch (text[i])
            {
            // Both forms become the same element, so a locale with two-digit years is still shown
            // with four.
            case 'Y':
            case 'y': addField(Kind::Year, false); break;
            case 'm': addField(Kind::Month, spacePadded); break;
            case 'd': addField(Kind::Day, spacePadded); break;
            case 'e': addField(Kind::Day, true); break;
            case 'H': addField(Kind::Hour24, spacePadded); break;
            case 'k': addField(Kind::Hour24, true); break;
            case 'I': addField(Kind::Hour12, spacePadded); break;
            case 'l': addField(Kind::Hour12, true); break;
            case 'M': addField(Kind::Minute, spacePadded); break;
            case 'S': addField(Kind::Second, spacePadded); break;
            case 'p':
            case 'P': addField(Kind::AmPm, false); break;
            case 'n':
            case 't': addLiteral(" "); break;
            case '%': addLiteral("%"); break;
            case 'T': expansion = "%H:%M:%S"; break;
            case 'R': expansion = "%H:%M"; break;
            case 'D': expansion = "%m/%d/%y"; break;
            case 'F': expansion = "%Y-%m-%d"; break;
            // An empty am/pm pattern adds no elements, and the field counts below then refuse the
            // result for lack of an hour.
            case 'r': expansion = ampmPattern.c_str(); break;
            // Names of days or months and other conversions end here, and the constructor then
            // uses its ISO form.
            default: return false;
            }
            if (expansion && (depth >= kMaxExpansionDepth || !self(expansion, depth + 1, self)))
                return false;
        }
        return true;
    };
    if (!append(source, 0, append))
        return false;

    // Indexed by Kind and sized by AmPm, so AmPm must keep the highest value.
    int counts[static_cast<int>(Kind::AmPm) + 1] = {};
    for (const Element& e : pattern)
        ++counts[static_cast<int>(e.kind)];
    auto count = [&counts](Kind kind) { return counts[static_cast<int>(kind)]; };
    const int dateFields = count(Kind::Year) + count(Kind::Month) + count(Kind::Day);
    const int timeFields = count(Kind::Hour24) + count(Kind::Hour12) + count(Kind::Minute) + count(Kind::Second) +
                           count(Kind::AmPm);
    if (wantDate)
    {
        // A date needs year, month and day exactly once, in whatever order, with no time field
        // among them.
        if (count(Kind::Year) != 1 || count(Kind::Month) != 1 || count(Kind::Day) != 1 || timeFields != 0)
            return false;
    }
    else
    {
        // A time needs one hour and one minute, with at most one second and one marker. A 12-hour
        // field must have a marker, while a 24-hour field may go without.
        if (dateFields != 0 || count(Kind::Hour24) + count(Kind::Hour12) != 1 || count(Kind::Minute) != 1 ||
            count(Kind::Second) > 1 || count(Kind::AmPm) > 1 ||
            (count(Kind::Hour12) == 1 && count(Kind::AmPm) != 1))
            return false;
        if (count(Kind::Second) == 0)
        {
            // Seconds are always shown, after the minutes, with the separator the hour used.
            size_t minute = 0;
            // Ends because the check above guarantees one minute element.
            while (pattern[minute].kind != Kind::Minute)
                ++minute;
            std::string separator = ":";
            // "%H.%M" becomes "%H.%M.%S", and "%I:%M %p" becomes "%I:%M:%S %p". The colon is used
            // when no literal stands directly before the minutes.
            if (minute > 0 && pattern[minute - 1].kind == Kind::Literal)
                separator = pattern[minute - 1].text;
            Element sep;
            sep.text = separator;
            Element second;
            second.kind = Kind::Second;
            pattern.insert(pattern.begin() + static_cast<std::ptrdiff_t>(minute) + 1, {sep, second});
        }
        // Marks where the skippable part begins: at the separator before the seconds if there is
        // one, else at the seconds themselves. MatchSequence drops everything from that mark
        // through the seconds, so "12:30" is accepted for "%H:%M:%S".
        size_t second = 0;
        while (pattern[second].kind != Kind::Second)
            ++second;
        if (second > 0 && pattern[second - 1].kind == Kind::Literal)
            pattern[second - 1].optional = true;
        else
            pattern[second].optional = true;
    }
    out = std::move(pattern);
    return true;
}

std::string CUserDateLocale::PatternText(const Pattern& pattern)
{
    // Gives one spelling to equal patterns, which Parse uses to compare them: "%T" and "%H:%M:%S"
    // yield the same text. Optional marks are not written out.
    std::string text;
    for (const Element& e : pattern)
    {
        switch (e.kind)
        {
        case Kind::Literal:
            // A literal percent sign is doubled so that ReadPattern would read it back as a
            // literal.
            for (char c : e.text)
                text += c == '%' ? std::string("%%") : std::string(1, c);
            break;
        case Kind::Gap: text += ' '; break;
        case Kind::Year: text += "%Y"; break;
        case Kind::Month: text += e.spacePadded ? "%_m" : "%m"; break;
        case Kind::Day: text += e.spacePadded ? "%e" : "%d"; break;
        case Kind::Hour24: text += e.spacePadded ? "%k" : "%H"; break;
        case Kind::Hour12: text += e.spacePadded ? "%l" : "%I"; break;
        case Kind::Minute: text += e.spacePadded ? "%_M" : "%M"; break;
        case Kind::Second: text += e.spacePadded ? "%_S" : "%S"; break;
        case Kind::AmPm: text += "%p"; break;
        }
    }
    return text;
}

std::string CUserDateLocale::GetDatePattern() const
{
    return PatternText(m_date);
}

std::string CUserDateLocale::GetTimePattern() const
{
    return PatternText(m_time);
}

std::string CUserDateLocale::FormatPattern(const Pattern& pattern, const CDateTimeFields& f) const
{
    std::string text;
    auto two = [&text](i32 value, bool spacePadded) { text += FormatC(spacePadded ? "%2d" : "%02d", value); };
    for (const Element& e : pattern)
    {
        switch (e.kind)
        {
        case Kind::Literal: text += e.text; break;
        case Kind::Gap: text += ' '; break;
        case Kind::Year: text += FormatC("%04d", f.year); break;
        case Kind::Month: two(f.month, e.spacePadded); break;
        case Kind::Day: two(f.day, e.spacePadded); break;
        case Kind::Hour24: two(f.hour, e.spacePadded); break;
        // Maps 0 and 12 to 12, and 13 to 1.
        case Kind::Hour12: two(f.hour % 12 == 0 ? 12 : f.hour % 12, e.spacePadded); break;
        case Kind::Minute: two(f.minute, e.spacePadded); break;
        case Kind::Second: two(f.second, e.spacePadded); break;
        // Hour 0 takes the am text and hour 12 the pm text.
        case Kind::AmPm: text += f.hour < 12 ? m_am : m_pm; break;
        }
    }
    return text;
}

std::string CUserDateLocale::FormatDate(const CDateTimeFields& fields) const
{
    return FormatPattern(m_date, fields);
}

std::string CUserDateLocale::FormatTime(const CDateTimeFields& fields) const
{
    return FormatPattern(m_time, fields);
}

std::string CUserDateLocale::FormatDateTime(const CDateTimeFields& fields) const
{
    // The single space satisfies the gap that MatchSequence requires between date and time.
    return FormatDate(fields) + " " + FormatTime(fields);
}

bool CUserDateLocale::MatchSequence(const std::vector<const Pattern*>& parts, const char* text,
                                    CDateTimeFields& out) const
{
    // Static because sequence stores pointers: one shared gap element serves every joint between
    // parts.
    static const Element kGap = [] {
        Element e;
        e.kind = Kind::Gap;
        return e;
    }();
    std::vector<const Element*> sequence;
    bool hasDate = false;
    bool hasTime = false;
    for (const Pattern* part : parts)
    {
        // A gap goes between parts only, not before the first or after the last.
        if (!sequence.empty())
            sequence.push_back(&kGap);
        for (const Element& e : *part)
            sequence.push_back(&e);
    }
    // One field is enough to recognize each kind, since ReadPattern demands exactly one year in a
    // date and one minute in a time.
    for (const Element* e : sequence)
    {
        hasDate = hasDate || e->kind == Kind::Year;
        hasTime = hasTime || e->kind == Kind::Minute;
    }

    // Tries element i at p; backtracks over the optional seconds.
    auto match = [&](size_t i, const char* p, MatchedFields fields, auto& self) -> bool {
        // All elements are matched. The fields are passed by value, so an attempt that fails
        // leaves no trace in the one tried next.
        if (i == sequence.size())
        {
            // Trailing blanks are accepted, but other leftover text fails the match, so a date
            // pattern does not accept a date followed by a time.
            SkipBlanks(p);
            if (*p != '\0')
                return false;
            // Starts from the defaults, so the half not in the sequence keeps them; out is
            // assigned only after validation.
            CDateTimeFields result;
            if (hasDate)
            {
                // One or two digits get a century: 29 becomes 2029 and 30 becomes 1930. Three or
                // four digits are taken as written.
                i32 year = fields.year;
                if (fields.yearDigits <= 2)
                    year += year < kTwoDigitYearPivot ? 2000 : 1900;
                if (!COleDateTime::IsValidDate(year, fields.month, fields.day))
                    return false;
                result.year = year;
                result.month = fields.month;
                result.day = fields.day;
            }
            if (hasTime)
            {
                i32 hour = fields.hour;
                if (fields.hour12 >= 0)
                {
                    // An hour such as 13 is refused here, since the remainder below would quietly
                    // turn it into 1.
                    if (fields.hour12 < 1 || fields.hour12 > 12 || fields.pm < 0)
                        return false;
                    // 12 am gives 0, 12 pm gives 12 and 5 pm gives 17.
                    hour = fields.hour12 % 12 + (fields.pm == 1 ? 12 : 0);
                }
                // Seconds that were skipped count as 0.
                const i32 second = fields.second < 0 ? 0 : fields.second;
                if (!COleDateTime::IsValidTime(hour, fields.minute, second))
                    return false;
                result.hour = hour;
                result.minute = fields.minute;
                result.second = second;
            }
            out = result;
            return true;
        }

        const Element& e = *sequence[i];
        const char* q = p;
        bool matched = true;
        switch (e.kind)
        {
        case Kind::Literal:
            for (char c : e.text)
            {
                // A blank in the pattern matches any run of blanks, even none, so "5:30PM" fits a
                // pattern with a space before the marker.
                if (IsBlank(c))
                    SkipBlanks(q);
                else if (*q != '\0' && AsciiLower(*q) == AsciiLower(c))
                    ++q;
                else
                {
                    matched = false;
                    break;
                }
            }
            break;
        case Kind::Gap:
            // Unlike a blank in a literal, the gap needs at least one blank in the text.
            matched = IsBlank(*q);
            SkipBlanks(q);
            break;
        case Kind::AmPm:
        {
            SkipBlanks(q);
            const bool am = StartsWithNoCase(q, m_am);
            const bool pm = StartsWithNoCase(q, m_pm);
            // Both can match only when one marker begins with the other; the longer one then wins.
            if (am && (!pm || m_am.size() >= m_pm.size()))
            {
                fields.pm = 0;
                q += m_am.size();
            }
            else if (pm)
            {
                fields.pm = 1;
                q += m_pm.size();
            }
            else
                matched = false;
            break;
        }
        default:
        {
            // Blanks before a number are skipped, which accepts space-padded fields. Fewer digits
            // than the width are enough, so "2024-1-5" reads as an ISO date.
            SkipBlanks(q);
            const int width = e.kind == Kind::Year ? 4 : 2;
            i32 value = 0;
            int digits = 0;
            // The width limit ends a field and also keeps value at 9999 or below, so it cannot
            // overflow.
            while (digits < width && IsDigit(*q))
            {
                value = value * 10 + (*q++ - '0');
                ++digits;
            }
            matched = digits > 0;
            switch (e.kind)
            {
            case Kind::Year:
                fields.year = value;
                fields.yearDigits = digits;
                break;
            case Kind::Month: fields.month = value; break;
            case Kind::Day: fields.day = value; break;
            case Kind::Hour24: fields.hour = value; break;
            case Kind::Hour12: fields.hour12 = value; break;
            case Kind::Minute: fields.minute = value; break;
            default: fields.second = value; break;
            }
            break;
        }
        }
        // A later failure returns here too, so the optional seconds can be given up even after
        // their separator matched.
        if (matched && self(i + 1, q, fields, self))
            return true;
        if (!e.optional)
            return false;
        // Continues after the seconds from p, the place before the optional part. For "%I:%M:%S
        // %p" and "5:30 PM", the second colon fails at the blank, the seconds are skipped, and "
        // PM" completes 17:30:00. The loop ends because ReadPattern sets the optional mark only at
        // or before a seconds element.
        size_t next = i;
        while (sequence[next]->kind != Kind::Second)
            ++next;
        fields.second = -1;
        return self(next + 1, p, fields, self);
    };
    return match(0, text, MatchedFields(), match);
}

bool CUserDateLocale::Parse(const char* text, Parts prefer, CDateTimeFields& out, Parts& found) const
{
    if (!text)
        return false;
    // The ISO forms are accepted whatever the locale; they are compiled once and shared by later
    // calls.
    static const Pattern iso = [] {
        Pattern p;
        ReadPattern("%Y-%m-%d", "", true, p);
        return p;
    }();
    static const Pattern isoTime = [] {
        Pattern p;
        ReadPattern("%H:%M:%S", "", false, p);
        return p;
    }();
    std::vector<const Pattern*> dates{&m_date};
    // Tried after the locale's own pattern, and left out when it would repeat it.
    if (PatternText(m_date) != PatternText(iso))
        dates.push_back(&iso);
    std::vector<const Pattern*> times{&m_time};
    if (PatternText(m_time) != PatternText(isoTime))
        times.push_back(&isoTime);

    // The order matters for text that fits more than one kind. With "%d.%m.%Y" and "%H.%M.%S",
    // "10.11.12" is 10 November 2012 unless TimeOnly is preferred, which makes it 10:11:12.
    Parts order[3] = {Parts::DateAndTime, Parts::DateOnly, Parts::TimeOnly};
    if (prefer == Parts::DateOnly)
    {
        order[0] = Parts::DateOnly;
        order[1] = Parts::DateAndTime;
    }
    else if (prefer == Parts::TimeOnly)
    {
        order[0] = Parts::TimeOnly;
        order[1] = Parts::DateAndTime;
        // A plain date is still accepted when a time is preferred, but as the last resort.
        order[2] = Parts::DateOnly;
    }
    for (Parts parts : order)
    {
        if (parts == Parts::TimeOnly)
        {
            for (const Pattern* time : times)
                if (MatchSequence({time}, text, out))
                {
                    found = parts;
                    return true;
                }
            continue;
        }
        for (const Pattern* date : dates)
        {
            if (parts == Parts::DateOnly)
            {
                if (MatchSequence({date}, text, out))
                {
                    found = parts;
                    return true;
                }
                continue;
            }
            // Every time pattern is tried with each date pattern, so a locale date may be followed
            // by an ISO time and the reverse.
            for (const Pattern* time : times)
                if (MatchSequence({date, time}, text, out))
                {
                    found = parts;
                    return true;
                }
        }
    }
    // Neither out nor found has been changed at this point.
    return false;
}

const CUserDateLocale& GetUserDateLocale()
{
    // Built once, safely also when a worker thread asks first.
    static const CUserDateLocale environment = CUserDateLocale::FromEnvironment();
    // Looked up on each call, so a replacement takes effect at once, while later changes to the
    // environment variables do not.
    const CUserDateLocale* injected = InjectedLocale().get();
    return injected ? *injected : environment;
}

CUserDateLocale SetUserDateLocale(const CUserDateLocale& locale)
{
    // Must be a copy taken first, since the assignment below destroys the locale that was injected
    // before. Passing the returned value back in restores the earlier behaviour.
    CUserDateLocale previous = GetUserDateLocale();
    InjectedLocale() = std::make_unique<CUserDateLocale>(locale);
    return previous;
}
