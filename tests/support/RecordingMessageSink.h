#pragma once
// Takes the program's messages in place of the screen and keeps them for the test to read.
// The test main installs one for the whole program: no test can open a modal box.

#include "platform/MessageBox.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace test {

class RecordingMessageSink : public platform::MessageSink {
public:
    struct Message {
        std::string caption; // UTF-8
        std::string text;    // UTF-8, the detail on its own line after the text
    };

    void Show(const std::string& caption, const std::string& text) override
    {
        std::lock_guard lock(mutex_);
        messages_.push_back({caption, text});
    }

    /// Every message so far, oldest first, and forgets them.
    std::vector<Message> Take()
    {
        std::lock_guard lock(mutex_);
        return std::exchange(messages_, {});
    }

private:
    std::mutex mutex_;
    std::vector<Message> messages_;
};

/// The sink the test main installed.
RecordingMessageSink& RecordedMessages();

} // namespace test
