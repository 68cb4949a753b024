/*
 * Checks the screenshot file names and folder built from fixed inputs.
 */
#include "app/ScreenshotName.h"

#include <gtest/gtest.h>

TEST(ScreenshotName, NameComesFromTheLocalTime)
{
    std::tm time{};
    // Years count from 1900 and months from 0, so month 3 prints as 04.
    time.tm_year = 2012 - 1900;
    time.tm_mon = 3;
    time.tm_mday = 23;
    time.tm_hour = 7;
    time.tm_min = 15;
    time.tm_sec = 5;
    EXPECT_EQ(ScreenshotName::FileName(time, false), "20120423-071505.jpg");
    EXPECT_EQ(ScreenshotName::FileName(time, true), "20120423-071505.png");
    EXPECT_EQ(ScreenshotName::Folder("/games/m4"), "/games/m4/snapshot/");
}
