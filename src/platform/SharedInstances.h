#pragma once
// The standard-library template code that most of the program's batches generate, compiled once.
// In C++20 the standard library declares none of its string members compiled elsewhere, so every
// batch of the model and the window generated its own out-of-line copy of each member of
// std::string it calls and does not inline (replace, mutate, assign, append, the concatenations),
// and of the vectors of numbers, points and strings, and the linker then kept one of them. The
// model's and the window's precompiled header includes this header, so that their files call the
// one copy SharedInstances.cpp (in the platform library) compiles instead. The members stay
// inline where the optimiser inlines them: a declaration below only spares the batches the copy
// of what it calls out of line. Only standard and platform value types belong here: a type of the
// program would rebuild this file on every edit of its header.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

// `extern` in the program's files; SharedInstances.cpp defines it empty and compiles the
// definitions.
#ifndef CALQUERIX_SHARED_INSTANCE
#define CALQUERIX_SHARED_INSTANCE extern
#endif

// A vector and, in GCC's library, the base class that holds its storage.
#if defined(__GLIBCXX__)
#define CALQUERIX_SHARED_VECTOR_INSTANCE(...)                                                                \
    CALQUERIX_SHARED_INSTANCE template class std::vector<__VA_ARGS__>;                                       \
    CALQUERIX_SHARED_INSTANCE template struct std::_Vector_base<__VA_ARGS__, std::allocator<__VA_ARGS__>>;
#else
#define CALQUERIX_SHARED_VECTOR_INSTANCE(...) CALQUERIX_SHARED_INSTANCE template class std::vector<__VA_ARGS__>;
#endif

CALQUERIX_SHARED_INSTANCE template class std::basic_string<char>;
// The string's constructors and operators that are templates of their own.
CALQUERIX_SHARED_INSTANCE template std::string::basic_string(const char*, const std::allocator<char>&);
CALQUERIX_SHARED_INSTANCE template std::string::basic_string(std::size_t, char, const std::allocator<char>&);
CALQUERIX_SHARED_INSTANCE template std::string::basic_string(const std::string_view&,
                                                             const std::allocator<char>&);
#if defined(__GLIBCXX__)
CALQUERIX_SHARED_INSTANCE template void std::string::_M_construct<const char*>(const char*, const char*,
                                                                               std::forward_iterator_tag);
CALQUERIX_SHARED_INSTANCE template void std::string::_M_construct<char*>(char*, char*,
                                                                         std::forward_iterator_tag);
#endif
CALQUERIX_SHARED_INSTANCE template std::string std::operator+(const std::string&, const std::string&);
CALQUERIX_SHARED_INSTANCE template std::string std::operator+(const std::string&, const char*);
CALQUERIX_SHARED_INSTANCE template std::string std::operator+(const char*, const std::string&);
CALQUERIX_SHARED_INSTANCE template std::string std::operator+(const std::string&, char);
CALQUERIX_SHARED_INSTANCE template std::string std::operator+(char, const std::string&);
CALQUERIX_SHARED_INSTANCE template std::string std::operator+(std::string&&, const std::string&);
CALQUERIX_SHARED_INSTANCE template std::string std::operator+(std::string&&, const char*);
CALQUERIX_SHARED_INSTANCE template std::string std::operator+(const char*, std::string&&);
CALQUERIX_SHARED_INSTANCE template std::string std::operator+(const std::string&, std::string&&);
CALQUERIX_SHARED_INSTANCE template std::string std::operator+(std::string&&, std::string&&);
CALQUERIX_SHARED_INSTANCE template std::string std::operator+(std::string&&, char);
// A path made from a string (the files the program reads and writes).
CALQUERIX_SHARED_INSTANCE template std::filesystem::path::path(const std::string&, std::filesystem::path::format);

CALQUERIX_SHARED_VECTOR_INSTANCE(std::string)
CALQUERIX_SHARED_VECTOR_INSTANCE(std::filesystem::path)
CALQUERIX_SHARED_VECTOR_INSTANCE(int)
CALQUERIX_SHARED_VECTOR_INSTANCE(unsigned int)
CALQUERIX_SHARED_VECTOR_INSTANCE(unsigned char)
CALQUERIX_SHARED_VECTOR_INSTANCE(char)
CALQUERIX_SHARED_VECTOR_INSTANCE(short)
CALQUERIX_SHARED_VECTOR_INSTANCE(double)
CALQUERIX_SHARED_VECTOR_INSTANCE(std::size_t)
CALQUERIX_SHARED_VECTOR_INSTANCE(plat::Point)
CALQUERIX_SHARED_VECTOR_INSTANCE(plat::PointD)
CALQUERIX_SHARED_VECTOR_INSTANCE(plat::Rect)

// The growth of a full vector as push_back and emplace_back call it: a member template of its own,
// which the vectors above do not compile (GCC's library; later ones grow through another member).
#if defined(__GLIBCXX__) && _GLIBCXX_RELEASE < 14
namespace shared_instances {
// The parameter type of a forwarded argument of type T (T&& with a reference T collapsed).
template <class T> using Forwarded = T&&;
} // namespace shared_instances
#define CALQUERIX_SHARED_GROWTH_INSTANCE(T, Argument)                                                        \
    CALQUERIX_SHARED_INSTANCE template void std::vector<T>::_M_realloc_insert<Argument>(                     \
        std::vector<T>::iterator, shared_instances::Forwarded<Argument>);
CALQUERIX_SHARED_GROWTH_INSTANCE(std::string, const std::string&)
CALQUERIX_SHARED_GROWTH_INSTANCE(std::string, std::string)
CALQUERIX_SHARED_GROWTH_INSTANCE(std::string, const char* const&)
CALQUERIX_SHARED_GROWTH_INSTANCE(std::filesystem::path, const std::filesystem::path&)
CALQUERIX_SHARED_GROWTH_INSTANCE(int, int)
CALQUERIX_SHARED_GROWTH_INSTANCE(int, const int&)
CALQUERIX_SHARED_GROWTH_INSTANCE(double, const double&)
CALQUERIX_SHARED_GROWTH_INSTANCE(plat::Point, const plat::Point&)
CALQUERIX_SHARED_GROWTH_INSTANCE(plat::Point, plat::Point)
#endif
