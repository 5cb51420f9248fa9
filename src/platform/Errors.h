#pragma once
// The platform layer's exceptions. A command catches them where it started the work and
// shows the program's message; nothing else catches everything.

#include <stdexcept>
#include <string>

namespace plat {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A stored archive could not be read or written: damaged, truncated or of an unknown kind.
class ArchiveException : public Exception {
public:
    enum class Cause { Generic, EndOfFile, BadClass, BadSchema, BadIndex, Damaged, ReadOnly, WriteOnly };
    ArchiveException(Cause cause, const std::string& what) : Exception(what), cause_(cause) {}
    Cause cause() const { return cause_; }

private:
    Cause cause_;
};

// The archive error of a record whose contents are damaged; `what` says what was wrong.
[[noreturn]] inline void ThrowDamaged(const std::string& what)
{
    throw ArchiveException(ArchiveException::Cause::Damaged, what);
}

// A file could not be opened, read, written, renamed or removed. The system's error code of
// the call that failed travels with it (0 when no system call failed).
class FileException : public Exception {
public:
    FileException(const std::string& path, const std::string& what, int systemError = 0)
        : Exception(what), path_(path), systemError_(systemError)
    {
    }
    const std::string& path() const { return path_; }
    int systemError() const { return systemError_; }

private:
    std::string path_;
    int systemError_ = 0;
};

// An allocation was refused or a size read from outside input is larger than can be held.
class MemoryException : public Exception {
public:
    using Exception::Exception;
};

// An index or argument out of its range (the array index errors of the program's containers).
class InvalidArgException : public Exception {
public:
    using Exception::Exception;
};

} // namespace plat
