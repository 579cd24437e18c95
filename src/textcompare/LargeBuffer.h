#pragma once
// Zeroed memory for the big arrays of a text comparison. Large blocks come straight from the
// system, zeroed for free and backed by huge pages where the system allows, which saves most of
// the page faults of touching them for the first time.

#include <cstddef>

namespace vl {

// Returns null when the memory cannot be had.
void* AllocateLargeZeroed(size_t bytes);
void FreeLarge(void* memory, size_t bytes);

// An owned, zero-filled array of a trivial type.
template <class T>
class CLargeArray {
public:
    CLargeArray() = default;
    explicit CLargeArray(size_t count);
    ~CLargeArray() { Reset(); }
    CLargeArray(CLargeArray&& other) noexcept { Swap(other); }
    CLargeArray& operator=(CLargeArray&& other) noexcept {
        CLargeArray(static_cast<CLargeArray&&>(other)).Swap(*this);
        return *this;
    }
    CLargeArray(const CLargeArray&) = delete;
    CLargeArray& operator=(const CLargeArray&) = delete;

    T* data() { return m_data; }
    const T* data() const { return m_data; }
    size_t size() const { return m_size; }
    T& operator[](size_t i) { return m_data[i]; }
    const T& operator[](size_t i) const { return m_data[i]; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }

    void Reset() {
        FreeLarge(m_data, m_size * sizeof(T));
        m_data = nullptr;
        m_size = 0;
    }

private:
    void Swap(CLargeArray& other) noexcept {
        T* data = m_data;
        m_data = other.m_data;
        other.m_data = data;
        const size_t size = m_size;
        m_size = other.m_size;
        other.m_size = size;
    }

    T* m_data = nullptr;
    size_t m_size = 0;
};

}  // namespace vl

#include <new>

namespace vl {

template <class T>
CLargeArray<T>::CLargeArray(size_t count) {
    if (count == 0) return;
    if (count > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    m_data = static_cast<T*>(AllocateLargeZeroed(count * sizeof(T)));
    if (!m_data) throw std::bad_alloc();
    m_size = count;
}

}  // namespace vl
