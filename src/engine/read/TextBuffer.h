#pragma once
// A growable run of UTF-16 units that, unlike std::wstring, does not fill
// the room it makes: the decoder writes every unit of a block straight into
// it, so clearing that room first would cost a pass over the block.

#include <cstddef>
#include <cstring>
#include <memory>

class CTextBuffer {
public:
    const wchar_t* Data() const { return m_data.get(); }
    wchar_t* Data() { return m_data.get(); }
    size_t Size() const { return m_size; }
    bool Empty() const { return m_size == 0; }

    // Room for n more units after the end; they count once Grow says so.
    wchar_t* Reserve(size_t n)
    {
        if (m_size + n > m_capacity) {
            const size_t capacity = (m_size + n) * 3 / 2 + 64;
            std::unique_ptr<wchar_t[]> data(new wchar_t[capacity]);
            if (m_size > 0) std::memcpy(data.get(), m_data.get(), m_size * sizeof(wchar_t));
            m_data = std::move(data);
            m_capacity = capacity;
        }
        return m_data.get() + m_size;
    }
    void Grow(size_t n) { m_size += n; }
    void Append(const wchar_t* text, size_t n)
    {
        if (n == 0) return;
        std::memcpy(Reserve(n), text, n * sizeof(wchar_t));
        m_size += n;
    }
    // Keeps the first n units (n <= Size()).
    void Truncate(size_t n) { m_size = n; }
    // Drops the first n units (n <= Size()).
    void Erase(size_t n)
    {
        if (n == 0) return;
        std::memmove(m_data.get(), m_data.get() + n, (m_size - n) * sizeof(wchar_t));
        m_size -= n;
    }
    void Clear() { m_size = 0; }

private:
    std::unique_ptr<wchar_t[]> m_data;
    size_t m_size = 0;
    size_t m_capacity = 0;
};
