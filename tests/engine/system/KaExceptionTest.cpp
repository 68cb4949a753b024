/*
 * Checks the text each exception type reports, including the default that replaces an empty
 * detail.
 */
#include "engine/system/KaException.h"

#include <gtest/gtest.h>

using namespace Kavra::Exception;

TEST(KaException, TextsOfTheFamily)
{
    struct Case {
        // A reference to the base avoids slicing, so each text comes from the complete object. The
        // exceptions must outlive the table.
        const KaException& exception;
        const char* text;
    };
    const KaException base;
    const KaRuntimeException emptyDetail;
    const KaRuntimeException detail("detail");
    const KaInterruptedException interrupted;
    const KaIllegalMonitorStateException monitor;
    const Case cases[] = {
        {base, "例外発生"},
        {emptyDetail, "実行時例外（範囲外の数値が指定されている)"},
        {detail, "detail"},
        {interrupted, "KaInterruptedException 例外"},
        {monitor, "KaIllegalMonitorStateException 例外"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.exception.GetText(), c.text);
}
