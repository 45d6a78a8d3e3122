/*
 * Turns the text of three fixed statement forms into an ExcelStatement. The tokenizer cuts the
 * text into words, symbols, quoted texts and bracketed names; the parser keeps one token of
 * lookahead and moves on only when that token is the one asked for. The first keyword chooses the
 * form, and the result is handed out only when the whole text has been used up. QuoteSqlText is
 * the writing side, and its output reads back as a single text token.
 */
#include "ExcelStatement.h"

#include <cctype>
#include <string>

namespace {

struct Token
{
    enum class Kind
    {
        Word,
        Symbol,
        Text,
        Bracketed,
        End,
    };
    Kind kind = Kind::End;
    std::string text;
};

class CTokenizer
{
public:
    explicit CTokenizer(const char* text) : m_at(text) {}

    // False at a character no statement holds, or a literal left open.
    bool Next(Token& out)
    {
        // White space only separates tokens; inside quotes or brackets it is kept, as those
        // branches copy characters themselves.
        while (*m_at == ' ' || *m_at == '\t' || *m_at == '\r' || *m_at == '\n')
            ++m_at;
        out = Token();
        const char c = *m_at;
        // The position stays on the terminator and out is already an End token, so further calls
        // keep returning End.
        if (c == '\0')
            return true;
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_')
        {
            out.kind = Token::Kind::Word;
            while (std::isalnum(static_cast<unsigned char>(*m_at)) || *m_at == '_')
                out.text += *m_at++;
            return true;
        }
        if (c == '(' || c == ')' || c == ',' || c == '*')
        {
            out.kind = Token::Kind::Symbol;
            out.text = c;
            ++m_at;
            return true;
        }
        if (c == '\'')
        {
            out.kind = Token::Kind::Text;
            for (++m_at;; ++m_at)
            {
                if (*m_at == '\0')
                    return false;
                if (*m_at == '\'')
                {
                    // A quote followed by another stands for one quote; any other quote ends the
                    // text. 'it''s' gives it's, and '' alone gives an empty text.
                    if (m_at[1] != '\'')
                        break;
                    ++m_at;
                }
                out.text += *m_at;
            }
            ++m_at;
            return true;
        }
        if (c == '[')
        {
            out.kind = Token::Kind::Bracketed;
            // Brackets have no escape: the first "]" ends the name, so [Vellumar$] gives
            // Vellumar$.
            for (++m_at; *m_at != ']'; ++m_at)
            {
                if (*m_at == '\0')
                    return false;
                out.text += *m_at;
            }
            ++m_at;
            return true;
        }
        return false;
    }

private:
    const char* m_at;
};

class CStatementParser
{
public:
    // Reads the first token at once, so m_current is the next token not yet used up. A bad first
    // character clears m_ok and makes every later request fail.
    explicit CStatementParser(const char* text) : m_tokens(text) { m_ok = m_tokens.Next(m_current); }

    bool Keyword(const char* word)
    {
        // A mismatch uses up nothing, which lets ParseExcelStatement try CREATE, INSERT and SELECT
        // in turn on the same token. Letter case does not matter.
        if (!m_ok || m_current.kind != Token::Kind::Word || CString(m_current.text).CompareNoCase(word) != 0)
            return false;
        // Also false when the keyword matched but the token after it is malformed.
        return Advance();
    }
    bool Symbol(char symbol)
    {
        if (!m_ok || m_current.kind != Token::Kind::Symbol || m_current.text[0] != symbol)
            return false;
        return Advance();
    }
    bool Take(Token::Kind kind, CString& out)
    {
        if (!m_ok || m_current.kind != kind)
            return false;
        out = CString(m_current.text);
        return Advance();
    }
    bool AtEnd() const { return m_ok && m_current.kind == Token::Kind::End; }

    // "(" item {"," item} ")", each item read by readItem.
    template <typename ReadItem>
    bool List(ReadItem readItem)
    {
        if (!Symbol('('))
            return false;
        // At least one item is needed, so "()" fails. When no comma follows, the token stays in
        // place for the closing check below.
        do
        {
            if (!readItem())
                return false;
        } while (Symbol(','));
        return Symbol(')');
    }

private:
    bool Advance()
    {
        // Once this fails m_ok stays false, because the methods above test it before they would
        // advance again.
        m_ok = m_tokens.Next(m_current);
        return m_ok;
    }

    CTokenizer m_tokens;
    Token m_current;
    bool m_ok = false;
};

bool ParseCreate(CStatementParser& p, ExcelStatement& s)
{
    s.kind = ExcelStatement::Kind::CreateTable;
    return p.Keyword("TABLE") && p.Take(Token::Kind::Word, s.table) && p.List([&] {
        CString column;
        // TEXT is the one column type accepted.
        if (!p.Take(Token::Kind::Word, column) || !p.Keyword("TEXT"))
            return false;
        s.columns.push_back(column);
        return true;
    });
}

bool ParseInsert(CStatementParser& p, ExcelStatement& s)
{
    s.kind = ExcelStatement::Kind::Insert;
    const bool parsed = p.Keyword("INTO") && p.Take(Token::Kind::Word, s.table) && p.List([&] {
        CString column;
        if (!p.Take(Token::Kind::Word, column))
            return false;
        s.columns.push_back(column);
        return true;
    }) && p.Keyword("VALUES") && p.List([&] {
        CString value;
        if (!p.Take(Token::Kind::Text, value))
            return false;
        s.values.push_back(value);
        return true;
    });
    // Values belong to columns by position, so the counts must match: two columns with one value
    // are refused.
    return parsed && s.columns.size() == s.values.size();
}

bool ParseSelect(CStatementParser& p, ExcelStatement& s)
{
    s.kind = ExcelStatement::Kind::Select;
    CString sheet;
    if (!p.Symbol('*') || !p.Keyword("FROM") || !p.Take(Token::Kind::Bracketed, sheet))
        return false;
    // The "$" marks a sheet and is cut off below: Vellumar$ becomes Vellumar. A lone "$" would
    // leave no name and is refused.
    if (sheet.GetLength() < 2 || sheet.GetAt(sheet.GetLength() - 1) != '$')
        return false;
    s.table = sheet.Left(sheet.GetLength() - 1);
    return true;
}

}  // namespace

bool ParseExcelStatement(const char* text, ExcelStatement* out)
{
    if (!text)
        return false;
    CStatementParser parser(text);
    ExcelStatement statement;
    bool parsed = false;
    if (parser.Keyword("CREATE"))
        parsed = ParseCreate(parser, statement);
    else if (parser.Keyword("INSERT"))
        parsed = ParseInsert(parser, statement);
    else if (parser.Keyword("SELECT"))
        parsed = ParseSelect(parser, statement);
    // Anything left after a complete statement makes the whole text invalid, so a second statement
    // cannot ride along.
    if (!parsed || !parser.AtEnd())
        return false;
    *out = std::move(statement);
    return true;
}

CString QuoteSqlText(const CString& text)
{
    CString quoted("'");
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const char c = text.GetAt(i);
        quoted += c;
        if (c == '\'')
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}
