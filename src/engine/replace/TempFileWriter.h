#pragma once
// Writes the new content of a file into a temporary file beside it. The
// temporary file is created exclusively under a free name, so that no file
// that happens to carry the name is ever overwritten; every write, the flush
// to disk and the close are checked, because a full disk may show only at
// the close.

#include "base/UniqueHandle.h"

#include <functional>
#include <string>

class CTempFileWriter {
public:
    ~CTempFileWriter() { Discard(); }

    // Told each name before a file of that name is created (noted: true),
    // and told again (noted: false) when the creation then fails, so that a
    // journal names the file before it exists. Returning false stops the
    // creation: nothing is created.
    using NameNote = std::function<bool(const std::wstring& name, bool noted)>;

    // Creates target + ".tmp", or target + "(n).tmp" for the first free n
    // from 2 to 99. False when none can be created or note refused one.
    bool Create(const std::wstring& target, const NameNote& note = NameNote());
    // True when the last Create failed because note refused a name.
    bool NoteFailed() const { return m_noteFailed; }
    const std::wstring& Name() const { return m_name; }

    // Buffers the bytes; false once any write has failed.
    bool Write(const std::string& bytes);
    // Writes what is buffered, flushes the file to disk and closes it; false
    // when any of it failed (the file is then closed but still there).
    bool Finish();
    // Closes and deletes the file if it is still there; true when nothing is left.
    bool Discard();
    // Forgets the file without deleting it (it has taken the target's place).
    void Release() { m_name.clear(); }
    // The platform's error code of the Create, Write or Finish that failed.
    unsigned long Error() const { return m_error; }

private:
    bool WriteOut(const char* data, size_t size);

    CFileHandle m_file;
    std::wstring m_name;
    std::string m_buffer;
    bool m_failed = false;
    bool m_noteFailed = false;
    unsigned long m_error = 0;
};
