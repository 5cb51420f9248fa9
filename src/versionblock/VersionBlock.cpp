// The version block of a program file: the fixed version record, the language and code page,
// then the descriptive strings, in the section that the version reader looks for. Each program
// file built with this source carries it; the build passes the project's version numbers and
// the file's description.

#ifndef CALQUERIX_VERSION_MAJOR
#error "the build gives the version numbers"
#endif

#define CALQUERIX_TEXT(x) #x
#define CALQUERIX_NUMBER(x) CALQUERIX_TEXT(x)
#define CALQUERIX_VERSION_HIGH                                                                               \
    "((" CALQUERIX_NUMBER(CALQUERIX_VERSION_MAJOR) " << 16) | " CALQUERIX_NUMBER(CALQUERIX_VERSION_MINOR) ")"
#define CALQUERIX_VERSION_LOW                                                                                \
    "((" CALQUERIX_NUMBER(CALQUERIX_VERSION_PATCH) " << 16) | " CALQUERIX_NUMBER(CALQUERIX_VERSION_TWEAK) ")"
// French, in UTF-8: the strings are the program's own texts.
#define CALQUERIX_STRINGS_PATH "\\\\StringFileInfo\\\\040cfde9\\\\"

__asm__(".pushsection .calquerix.version,\"a\",@progbits\n"
        ".p2align 2\n"
        ".long 0xFEEF04BD\n"                                                  // signature
        ".long 0x00010000\n"                                                  // record version
        ".long " CALQUERIX_VERSION_HIGH "\n.long " CALQUERIX_VERSION_LOW "\n" // file version
        ".long " CALQUERIX_VERSION_HIGH "\n.long " CALQUERIX_VERSION_LOW "\n" // product version
        ".long 0x3F\n"                                                        // flags mask
        ".long 0\n"                                                           // flags
        ".long 0\n"                                                           // operating system
        ".long " CALQUERIX_NUMBER(CALQUERIX_FILE_TYPE) "\n"
                                                       ".long 0\n"          // subtype
                                                       ".long 0\n.long 0\n" // date
                                                       ".short 0x040c\n.short 0xfde9\n"
                                                       ".asciz \"" CALQUERIX_STRINGS_PATH "CompanyName\"\n"
                                                       ".asciz \"" CALQUERIX_COMPANY_NAME "\"\n"
                                                       ".asciz \"" CALQUERIX_STRINGS_PATH
                                                       "FileDescription\"\n"
                                                       ".asciz \"" CALQUERIX_FILE_DESCRIPTION "\"\n"
                                                       ".asciz \"" CALQUERIX_STRINGS_PATH "ProductName\"\n"
                                                       ".asciz \"" CALQUERIX_PRODUCT_NAME "\"\n"
                                                       ".asciz \"" CALQUERIX_STRINGS_PATH "FileVersion\"\n"
                                                       ".asciz \"" CALQUERIX_VERSION_TEXT "\"\n"
                                                       ".popsection\n");
