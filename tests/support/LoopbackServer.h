#pragma once
// A server of the tests, run by Debian's Python on 127.0.0.1: the script prints its port on
// its first output line and stops by itself after its lifetime; the object also ends it when
// it goes.

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

class LoopbackServer {
public:
    // `script` is a file of tests/support; `arguments` follow it.
    LoopbackServer(const std::string& script, const std::vector<std::string>& arguments)
    {
        int output[2];
        if (pipe(output) != 0)
            return;
        std::vector<std::string> words = {"/usr/bin/python3",
                                          std::string(CALQUERIX_SOURCE_DIR) + "/tests/support/" + script};
        words.insert(words.end(), arguments.begin(), arguments.end());
        pid_ = fork();
        if (pid_ == 0) {
            dup2(output[1], STDOUT_FILENO);
            close(output[0]);
            close(output[1]);
            std::vector<char*> argv;
            for (std::string& word : words)
                argv.push_back(word.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(output[1]);
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (pid_ > 0 && line.find('\n') == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd wait{output[0], POLLIN, 0};
            if (poll(&wait, 1, 200) <= 0)
                continue;
            char buffer[64];
            const ssize_t got = read(output[0], buffer, sizeof buffer);
            if (got <= 0)
                break;
            line.append(buffer, static_cast<size_t>(got));
        }
        close(output[0]);
        port_ = std::atoi(line.c_str());
    }

    ~LoopbackServer()
    {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 50; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // 0 when the server did not start.
    int Port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};
