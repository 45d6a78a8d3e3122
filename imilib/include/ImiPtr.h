#pragma once
// CImiPtr: the counted holder through which every library object is kept.
#include <type_traits>
#include <utility>

template <typename T>
class CImiPtr
{
public:
    CImiPtr() = default;
    CImiPtr(std::nullptr_t) {}
    CImiPtr(T* object) : m_object(object)
    {
        if (m_object)
            m_object->AddRef();
    }
    CImiPtr(const CImiPtr& other) : CImiPtr(other.m_object) {}
    CImiPtr(CImiPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    CImiPtr(const CImiPtr<U>& other) : CImiPtr(other.Get())
    {
    }
    ~CImiPtr() { Release(); }

    // The new reference is taken before the old one goes, so self-assignment and
    // assignment of an object kept alive only by the old one are safe.
    CImiPtr& operator=(T* object)
    {
        if (object)
            object->AddRef();
        T* old = std::exchange(m_object, object);
        if (old)
            old->Release();
        return *this;
    }
    CImiPtr& operator=(const CImiPtr& other) { return *this = other.m_object; }
    CImiPtr& operator=(CImiPtr&& other) noexcept
    {
        if (this != &other)
        {
            T* old = std::exchange(m_object, std::exchange(other.m_object, nullptr));
            if (old)
                old->Release();
        }
        return *this;
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    CImiPtr& operator=(const CImiPtr<U>& other)
    {
        return *this = static_cast<T*>(other.Get());
    }

    void Release()
    {
        if (T* old = std::exchange(m_object, nullptr))
            old->Release();
    }

    // Replaces the held object by a new default-constructed T with one reference.
    void CreateInstance() { *this = new T(); }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    friend bool operator==(const CImiPtr& a, const CImiPtr& b) { return a.m_object == b.m_object; }
    friend bool operator!=(const CImiPtr& a, const CImiPtr& b) { return a.m_object != b.m_object; }
    friend bool operator==(const CImiPtr& a, std::nullptr_t) { return a.m_object == nullptr; }
    friend bool operator!=(const CImiPtr& a, std::nullptr_t) { return a.m_object != nullptr; }

private:
    T* m_object = nullptr;
};
