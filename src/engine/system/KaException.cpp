#include "engine/system/KaException.h"

#include <utility>

namespace Kavra::Exception {

namespace {
// The full-width opening and the ASCII closing parenthesis are the text as it stands.
constexpr const char* kDefaultRuntimeDetail = "実行時例外（範囲外の数値が指定されている)";
} // namespace

KaException::KaException(std::string message) : message_(std::move(message)) {}

std::string KaException::GetText() const { return message_; }

KaRuntimeException::KaRuntimeException(std::string detail)
    : detail_(detail.empty() ? std::string(kDefaultRuntimeDetail) : std::move(detail))
{
}

std::string KaRuntimeException::GetText() const { return detail_; }

std::string KaInterruptedException::GetText() const { return "KaInterruptedException 例外"; }

std::string KaIllegalMonitorStateException::GetText() const
{
    return "KaIllegalMonitorStateException 例外";
}

} // namespace Kavra::Exception
