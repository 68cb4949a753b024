/*
 * Composes the folder and file name of a screenshot as plain text; no folder is created here.
 */
#include "app/ScreenshotName.h"

#include <cstdio>

std::string ScreenshotName::Folder(const std::string& baseDirectory)
{
    return baseDirectory + "/snapshot/";
}

std::string ScreenshotName::FileName(const std::tm& localTime, bool png)
{
    char name[64];
    // tm counts years from 1900 and months from 0, so 124 and 0 give "202401".
    std::snprintf(name, sizeof name, "%04d%02d%02d-%02d%02d%02d%s", localTime.tm_year + 1900, localTime.tm_mon + 1,
                  localTime.tm_mday, localTime.tm_hour, localTime.tm_min, localTime.tm_sec, png ? ".png" : ".jpg");
    return name;
}
