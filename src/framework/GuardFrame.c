/* The frame of the exception guard. A structured exception is offered to
   the frames of the stack from the innermost out; code that raises and
   handles a fault of its own (a system library probing memory, a shell
   extension) settles it before it gets here. So the filter of this frame
   sees only the faults that reach the program's procedure unhandled.
   GCC has no __try: the asm gives the function a scope table for the
   platform's C frame handler, as __try would. The call stays between the
   two labels because both asm statements clobber memory. */
#include "framework/GuardFrame.h"

LONG OrvantaFaultReachedGuard(EXCEPTION_POINTERS* info);

__attribute__((used)) LONG OrvantaGuardFrameFilter(EXCEPTION_POINTERS* info, void* frame)
{
    (void)frame;
    return OrvantaFaultReachedGuard(info);
}

intptr_t OrvantaCallInGuardFrame(intptr_t (*body)(void* context), void* context)
{
    volatile intptr_t result = 0;
    __asm__ __volatile__(".Lorvanta_guard_start:\n"
                         "\t.seh_handler __C_specific_handler, @except\n"
                         "\t.seh_handlerdata\n"
                         "\t.long 1\n"
                         "\t.rva .Lorvanta_guard_start, .Lorvanta_guard_end, OrvantaGuardFrameFilter, "
                         ".Lorvanta_guard_end\n"
                         "\t.text\n" ::: "memory");
    result = body(context);
    __asm__ __volatile__("nop\n.Lorvanta_guard_end:\n\tnop\n" ::: "memory");
    return result;
}
