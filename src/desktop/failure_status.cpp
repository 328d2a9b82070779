/*
 * Turns an abandoned step's exception into the status text shown in its place.
 */
#include "desktop/failure_status.h"

#include <new>
#include <stdexcept>

namespace talvoren {
namespace {

std::string reasonOf(std::exception_ptr failure) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return "内存不足";
  } catch (const std::exception& e) {
    if (*e.what()) return e.what();
  } catch (...) {
  }
  return "未知错误";
}

}  // namespace

std::string failureStatusText(std::exception_ptr failure) {
  return " 操作未完成：" + reasonOf(failure);
}

}  // namespace talvoren
