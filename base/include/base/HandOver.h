#pragma once

// Hand-overs between threads through QtCore, told to ThreadSanitizer.
//
// QtCore is not instrumented: the locks and atomics with which its event
// queue and thread pool pass a posted call or a job to another thread are
// invisible to the sanitizer. Where our code hands work over through them,
// the poster calls handOverBegin before and handOverEnd after the hand-over,
// and the work calls handedOver first thing; both name the same address.
// Writes made during the hand-over itself (QtCore copying the call into its
// own storage, or releasing it when the receiver ran first) are Qt's and are
// left out. Everything compiles to nothing outside ThreadSanitizer builds.

namespace Base::HandOver {

#if defined(__SANITIZE_THREAD__)
namespace Detail {
extern "C" void AnnotateIgnoreWritesBegin(const char* file, int line);
extern "C" void AnnotateIgnoreWritesEnd(const char* file, int line);
extern "C" void AnnotateHappensBefore(const char* file, int line, const volatile void* address);
extern "C" void AnnotateHappensAfter(const char* file, int line, const volatile void* address);
}  // namespace Detail

inline void handOverBegin(const void* address)
{
    Detail::AnnotateHappensBefore(__FILE__, __LINE__, address);
    Detail::AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
}
inline void handOverEnd() { Detail::AnnotateIgnoreWritesEnd(__FILE__, __LINE__); }
// Everything the poster did before handOverBegin on address is seen here.
inline void handedOver(const void* address) { Detail::AnnotateHappensAfter(__FILE__, __LINE__, address); }
// Publishes what this thread did so far to the next handedOver on address.
inline void publish(const void* address) { Detail::AnnotateHappensBefore(__FILE__, __LINE__, address); }
#else
inline void handOverBegin(const void*) {}
inline void handOverEnd() {}
inline void handedOver(const void*) {}
inline void publish(const void*) {}
#endif

}  // namespace Base::HandOver
