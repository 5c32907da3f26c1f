#pragma once
/* The one stack frame with a structured-exception filter of the program's
   own (GuardFrame.c). Its filter hands every exception that reaches it
   unhandled to OrvantaFaultReachedGuard (ExceptionGuard.cpp), which
   answers as a filter does. */

#include <windows.h>

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

intptr_t OrvantaCallInGuardFrame(intptr_t (*body)(void* context), void* context);
LONG OrvantaFaultReachedGuard(EXCEPTION_POINTERS* info);

#ifdef __cplusplus
}
#endif
