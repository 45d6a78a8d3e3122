#pragma once
// The base of every shared library object: a reference count and a class
// record of its own, so that the library can test an object's class without
// the compiler's run-time type information.
#include "WinTypes.h"

// One static record per library class, compared by address only.
class CImiClassInfo
{
public:
    constexpr CImiClassInfo(const char* name, const CImiClassInfo* base) : m_name(name), m_base(base) {}

    const char* GetName() const { return m_name; }
    const CImiClassInfo* GetBase() const { return m_base; }

private:
    const char* m_name;
    const CImiClassInfo* m_base;
};

// Declares the class record of a library class and its override of GetClassId.
#define IMI_DECLARE_CLASS()                   \
public:                                       \
    static const CImiClassInfo ClassInfo;     \
    const CImiClassInfo* GetClassId() const override

// Defines them; base is the direct base class.
#define IMI_IMPLEMENT_CLASS(cls, base)                                          \
    const CImiClassInfo cls::ClassInfo("IMILib::" #cls, &base::ClassInfo);      \
    const CImiClassInfo* cls::GetClassId() const { return &cls::ClassInfo; }

class CImiRefCounted
{
public:
    static const CImiClassInfo ClassInfo;

    CImiRefCounted() = default;
    CImiRefCounted(const CImiRefCounted&) : m_refCount(0) {}
    CImiRefCounted& operator=(const CImiRefCounted&) { return *this; }
    virtual ~CImiRefCounted() = default;

    // The record of the object's most derived class.
    virtual const CImiClassInfo* GetClassId() const;

    void AddRef() { ++m_refCount; }
    // Destroys the object when the last reference goes.
    void Release();
    u32 GetRefCount() const { return m_refCount; }

    bool IsA(const CImiClassInfo* record) const { return GetClassId() == record; }
    bool IsKindOf(const CImiClassInfo* record) const;

private:
    // Plain, not atomic: library objects live on the user-interface thread.
    u32 m_refCount = 0;
};
