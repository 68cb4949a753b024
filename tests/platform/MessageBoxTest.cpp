#include "platform/MessageBox.h"

#include "support/RecordingMessageSink.h"

#include <gtest/gtest.h>

#include <string>

// The program's Shift-JIS text reaches both stderr and the sink as UTF-8, the detail on a
// line of its own; nothing reaches a screen.
TEST(ShowMessageBox, WritesUtf8ToStderrAndHandsTheMessageToTheSink)
{
    test::RecordedMessages().Take();
    testing::internal::CaptureStderr();
    // The detail is UTF-8 already (a path as the file system gives it): written as bytes here,
    // since this file's own literals are Shift-JIS.
    platform::ShowMessageBox("Error", "起動に失敗しました。",
                             "script start-up failed: /data/\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0.dat");
    platform::ShowMessageBox("タイトル", "本文");
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(err, "Error: \xE8\xB5\xB7\xE5\x8B\x95\xE3\x81\xAB\xE5\xA4\xB1\xE6\x95\x97\xE3\x81\x97\xE3\x81\xBE"
                   "\xE3\x81\x97\xE3\x81\x9F\xE3\x80\x82\nscript start-up failed: /data/\xE3\x82\xB2\xE3\x83\xBC"
                   "\xE3\x83\xA0.dat\n\xE3\x82\xBF\xE3\x82\xA4\xE3\x83\x88\xE3\x83\xAB: \xE6\x9C\xAC\xE6\x96\x87\n");
    const auto messages = test::RecordedMessages().Take();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].caption, "Error");
    EXPECT_EQ(messages[0].text, err.substr(7, err.find("\n\xE3\x82\xBF") - 7));
    EXPECT_EQ(messages[1].caption, "\xE3\x82\xBF\xE3\x82\xA4\xE3\x83\x88\xE3\x83\xAB");
}
