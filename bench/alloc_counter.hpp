#pragma once
#include <cstddef>

// Heap allocations made by this process so far (counted by the benchmark binary's operator new).
std::size_t heap_allocations();
// Calls of malloc, calloc and realloc so far, from anywhere: those that operator new did not
// make are the C libraries' (the GL driver, SDL, X).
std::size_t malloc_calls();
