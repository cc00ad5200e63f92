// The coroutine library under one set of names: the standard header, or, where the standard
// library still has only its earlier experimental header (the web build's), that one.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace vellor::dos::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
}  // namespace vellor::dos::co
#else
#include <experimental/coroutine>
namespace vellor::dos::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
}  // namespace vellor::dos::co
#endif
