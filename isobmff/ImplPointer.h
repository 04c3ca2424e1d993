#pragma once

#include <memory>
#include <utility>

namespace ISOBMFF
{
    // Owning pointer to a class's private record that copies the record deeply. Every class of
    // the library keeps its state behind one of these per inheritance level, so copying a box
    // copies its fields while lists of shared child pointers keep sharing the children.
    template <typename T>
    class ImplPointer
    {
    public:
        ImplPointer() : m_p(std::make_unique<T>()) {}
        ImplPointer(const ImplPointer& other) : m_p(std::make_unique<T>(*other.m_p)) {}
        ImplPointer(ImplPointer&&) noexcept = default;
        ImplPointer& operator=(ImplPointer other) noexcept
        {
            std::swap(m_p, other.m_p);
            return *this;
        }
        ~ImplPointer() = default;

        T* operator->() { return m_p.get(); }
        const T* operator->() const { return m_p.get(); }
        T& operator*() { return *m_p; }
        const T& operator*() const { return *m_p; }

        friend void swap(ImplPointer& a, ImplPointer& b) noexcept { std::swap(a.m_p, b.m_p); }

    private:
        std::unique_ptr<T> m_p;
    };
}

// Declares the value semantics every class of the library has: copy (deep copy of its
// records), move, assignment by value with swap, a free swap, and an out-of-line destructor.
#define ISOBMFF_VALUE_SEMANTICS(Class)             \
public:                                            \
    Class(const Class& other);                     \
    Class(Class&& other) noexcept;                 \
    virtual ~Class();                              \
    Class& operator=(Class other);                 \
    friend void swap(Class& a, Class& b) noexcept; \
                                                   \
private:                                           \
    class IMPL;                                    \
    ImplPointer<IMPL> m_impl;

// Nested classes give their qualified name and their own name (HVCC::Array, Array), because a
// constructor is named by the latter.
#define ISOBMFF_DEFINE_COPY_AND_MOVE(Qualified, Name)      \
    Qualified::Name(const Qualified& other) = default;     \
    Qualified::Name(Qualified&& other) noexcept = default; \
    Qualified::~Name() = default;                          \
    Qualified& Qualified::operator=(Qualified other)       \
    {                                                      \
        swap(*this, other);                                \
        return *this;                                      \
    }

// Defines what ISOBMFF_VALUE_SEMANTICS declares; swap exchanges the records level by level.
#define ISOBMFF_DEFINE_VALUE_SEMANTICS(Class, Base)         \
    ISOBMFF_DEFINE_COPY_AND_MOVE(Class, Class)              \
    void swap(Class& a, Class& b) noexcept                  \
    {                                                       \
        swap(static_cast<Base&>(a), static_cast<Base&>(b)); \
        swap(a.m_impl, b.m_impl);                           \
    }

// The same for a class whose bases hold no state.
#define ISOBMFF_DEFINE_NESTED_VALUE_SEMANTICS_ROOT(Qualified, Name) \
    ISOBMFF_DEFINE_COPY_AND_MOVE(Qualified, Name)                   \
    void swap(Qualified& a, Qualified& b) noexcept { swap(a.m_impl, b.m_impl); }

#define ISOBMFF_DEFINE_VALUE_SEMANTICS_ROOT(Class) ISOBMFF_DEFINE_NESTED_VALUE_SEMANTICS_ROOT(Class, Class)
