#pragma once
// The database kit of the workbook roads: the interfaces IDbDatabase and
// IDbRecordset with their implementations over a store of our own, one Excel
// 97-2003 workbook per connection. The store accepts exactly the statements of
// ExcelStatement.h; any other text is refused with FALSE, never guessed at.
//
// A database opened on a workbook path that does not exist yet (or is empty)
// takes one CREATE TABLE and its INSERTs and writes the workbook at Close,
// through a temporary file and a rename. An existing workbook is only read:
// CREATE TABLE on it fails, so a user's workbook is never rewritten.
#include "CString.h"
#include "HResult.h"
#include "WinTypes.h"

#include <memory>

class IDbRecordset;

class IDbDatabase
{
public:
    virtual ~IDbDatabase() = default;
    // window, user, password and type are kept for the callers' sake and not used.
    virtual BOOL Open(void* window, const char* connection, const char* user, const char* password, long type) = 0;
    // rowCount, when given, receives the rows the statement changed.
    virtual BOOL ExecuteSQL(const char* statement, long type, long options, long* rowCount) = 0;
    // Ends the connection; the result of writing a created workbook, else S_OK.
    virtual HRESULT Close() = 0;
};

class IDbRecordset
{
public:
    virtual ~IDbRecordset() = default;
    // A SELECT; forward-only and read-only.
    virtual BOOL Open(const char* statement, long type, long options) = 0;
    virtual BOOL IsEOF() const = 0;
    // FALSE, out unchanged, for a column out of range or one that is not text.
    virtual BOOL GetField(short column, CString& out) const = 0;
    virtual BOOL MoveNext() = 0;
    virtual void Close() = 0;
};

// The environment; databases open only while it is initialised.
class COdbcSystem
{
public:
    BOOL Initialize();
    void Terminate();
    bool IsInitialized() const { return m_initialized; }

private:
    bool m_initialized = false;
};

class COdbcDatabase : public IDbDatabase
{
public:
    explicit COdbcDatabase(const COdbcSystem& system);
    ~COdbcDatabase() override;
    COdbcDatabase(const COdbcDatabase&) = delete;
    COdbcDatabase& operator=(const COdbcDatabase&) = delete;

    BOOL Open(void* window, const char* connection, const char* user, const char* password, long type) override;
    BOOL ExecuteSQL(const char* statement, long type, long options, long* rowCount) override;
    HRESULT Close() override;
    // Ends the connection and leaves a created workbook unwritten.
    void CloseWithoutWriting();

private:
    friend class COdbcRecordset;
    struct Data;
    std::unique_ptr<Data> d;
};

class COdbcRecordset : public IDbRecordset
{
public:
    explicit COdbcRecordset(COdbcDatabase& database);
    ~COdbcRecordset() override;
    COdbcRecordset(const COdbcRecordset&) = delete;
    COdbcRecordset& operator=(const COdbcRecordset&) = delete;

    BOOL Open(const char* statement, long type, long options) override;
    BOOL IsEOF() const override;
    BOOL GetField(short column, CString& out) const override;
    BOOL MoveNext() override;
    void Close() override;

private:
    struct Data;
    std::unique_ptr<Data> d;
};
