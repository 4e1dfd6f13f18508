#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

// Keeps a test of a named pipe from hanging the suite: should the code under test wait in opening
// the pipe for reading, this opens it for writing and closes it again, which lets the reader on (it
// then reads no data). A writer that opens without waiting finds a reader only while one has the
// pipe open, so FoundAWaitingReader tells, once the code under test returned, whether it waited.
class PipeWriterGuard {
public:
    explicit PipeWriterGuard(const QString& pipe)
        : path_(QFile::encodeName(pipe)), thread_([this] { Watch(); }) {}
    ~PipeWriterGuard() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    PipeWriterGuard(const PipeWriterGuard&) = delete;
    PipeWriterGuard& operator=(const PipeWriterGuard&) = delete;

    bool FoundAWaitingReader() const { return foundReader_; }

private:
    void Watch() {
        using namespace std::chrono_literals;
        std::unique_lock lock(mutex_);
        // Code that does not wait has long closed the pipe again by then.
        if (wake_.wait_for(lock, 3s, [this] { return done_; })) {
            return;
        }
        while (!wake_.wait_for(lock, 100ms, [this] { return done_; })) {
            const int handle = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
            if (handle >= 0) {
                foundReader_ = true;
                ::close(handle);
            }
        }
    }

    QByteArray path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::atomic<bool> foundReader_ = false;
    std::thread thread_;
};
