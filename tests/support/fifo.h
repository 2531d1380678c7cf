// A named pipe made for one test. Should something open it for reading after all, a writer
// thread lets that read end with nothing instead of hanging the test.
#pragma once
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

namespace kovtest {

struct Fifo {
    std::filesystem::path path;
    std::thread unblock;
    explicit Fifo(const std::filesystem::path& p) : path(p) {
        EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
        unblock = std::thread([p] {
            const int fd = ::open(p.c_str(), O_WRONLY);
            if (fd >= 0) ::close(fd);
        });
    }
    ~Fifo() {
        // Let the writer's open return if no reader came.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
        unblock.join();
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace kovtest
