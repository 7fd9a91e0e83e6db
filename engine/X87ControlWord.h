#pragma once
// The x87 control word by the names of the GNU C library's <fpu_control.h>. The C library of
// Windows has no such header, so there the same fields and instructions are spelled out.

#if __has_include(<fpu_control.h>)
#include <fpu_control.h>
#else
using fpu_control_t = unsigned short;
#define _FPU_MASK_IM 0x01
#define _FPU_MASK_DM 0x02
#define _FPU_MASK_ZM 0x04
#define _FPU_MASK_OM 0x08
#define _FPU_MASK_UM 0x10
#define _FPU_MASK_PM 0x20
#define _FPU_EXTENDED 0x300
#define _FPU_RC_NEAREST 0x000
#define _FPU_RC_ZERO 0xC00
#define _FPU_GETCW(cw) asm volatile("fnstcw %0" : "=m"(cw))
#define _FPU_SETCW(cw) asm volatile("fldcw %0" : : "m"(cw))
#endif
