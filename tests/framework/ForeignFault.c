/* Code that the program does not own, as a shell extension loaded into the
   process would be: it raises an access violation and handles it itself,
   inside a frame of its own (the asm below gives the function a scope table
   for the platform's C frame handler, as __try would). */
#include <windows.h>

int* volatile g_foreignNowhere = 0;

__attribute__((used)) LONG ForeignFaultFilter(EXCEPTION_POINTERS* info, void* frame)
{
    (void)frame;
    return info->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION ? EXCEPTION_EXECUTE_HANDLER
                                                                              : EXCEPTION_CONTINUE_SEARCH;
}

static void Fault(void)
{
    *g_foreignNowhere = 1;
}

void (*volatile g_foreignFault)(void) = Fault;

/* 1 when the fault was raised and handled here. */
int FaultAndHandleItsOwnFault(void)
{
    volatile int handled = 1;
    __asm__ __volatile__(".Lforeign_start:\n"
                         "\t.seh_handler __C_specific_handler, @except\n"
                         "\t.seh_handlerdata\n"
                         "\t.long 1\n"
                         "\t.rva .Lforeign_start, .Lforeign_end, ForeignFaultFilter, .Lforeign_end\n"
                         "\t.text\n" ::: "memory");
    g_foreignFault();
    handled = 0;
    __asm__ __volatile__("nop\n.Lforeign_end:\n\tnop\n" ::: "memory");
    return handled;
}
