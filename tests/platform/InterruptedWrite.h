#pragma once
// Settings files are replaced through a temporary file: a writer that dies half-way must
// leave the old file as it was. This runs such a writer in a child process.

#include "platform/archive/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Starts a replacement of the file, writes the first part of the new text and dies before
// the replacement is finished.
inline void DieWhileReplacing(const std::string& path, const char* partialText)
{
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        plat::AtomicFile file(path);
        file.Write(partialText, std::strlen(partialText));
        file.Flush();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
}
