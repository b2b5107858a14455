// FALTRIX_SHADOW_SANITIZER is defined when the tests run under a sanitizer that maps shadow memory
// for the address space (AddressSanitizer, ThreadSanitizer): limits of the address space and
// measures of resident memory mean nothing there.
#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define FALTRIX_SHADOW_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define FALTRIX_SHADOW_SANITIZER
#endif
#endif
