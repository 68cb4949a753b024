#pragma once
// The engine's exception family. Engine classes raise these only on misuse.

#include <string>

namespace Kavra::Exception {

/// The base of every engine exception; the message is always "例外発生".
class KaException {
public:
    explicit KaException(std::string message = "例外発生");
    virtual ~KaException() = default;

    /// A copy of the message.
    virtual std::string GetText() const;

protected:
    std::string message_;
};

/// Misuse or an out-of-range value; the detail says which.
class KaRuntimeException : public KaException {
public:
    /// An empty detail becomes the generic out-of-range text.
    explicit KaRuntimeException(std::string detail = std::string());

    /// A copy of the detail.
    std::string GetText() const override;

private:
    std::string detail_;
};

/// A waiting engine thread was interrupted.
class KaInterruptedException : public KaException {
public:
    KaInterruptedException() = default;

    /// "KaInterruptedException 例外".
    std::string GetText() const override;
};

/// A monitor operation was called without holding the monitor's lock.
class KaIllegalMonitorStateException : public KaException {
public:
    KaIllegalMonitorStateException() = default;

    /// "KaIllegalMonitorStateException 例外".
    std::string GetText() const override;
};

} // namespace Kavra::Exception
