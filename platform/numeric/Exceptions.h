#pragma once

#include <stdexcept>
#include <string>

namespace plat {

/// A value is outside the range of its target type (integer conversion,
/// decimal arithmetic, number parsing).
class OverflowException : public std::overflow_error {
public:
  explicit OverflowException(const std::string& what = "Arithmetic operation resulted in an overflow.")
      : std::overflow_error(what) {}
};

/// An integral or decimal value was divided by zero.
class DivideByZeroException : public std::domain_error {
public:
  explicit DivideByZeroException(const std::string& what = "Attempted to divide by zero.")
      : std::domain_error(what) {}
};

/// A text does not have the format its parser requires.
class FormatException : public std::runtime_error {
public:
  explicit FormatException(const std::string& what = "The input string was not in a correct format.")
      : std::runtime_error(what) {}
};

/// An argument is invalid (for example an unsupported combination of number styles).
class ArgumentException : public std::invalid_argument {
public:
  explicit ArgumentException(const std::string& what) : std::invalid_argument(what) {}
};

/// An argument lies outside the range its operation accepts.
class ArgumentOutOfRangeException : public ArgumentException {
public:
  explicit ArgumentOutOfRangeException(const std::string& what) : ArgumentException(what) {}
};

}  // namespace plat
