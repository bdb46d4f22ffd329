#pragma once
// A test's language: the program's translation for the test's time, Turkish again after it.

#include "language/translation.h"

class speaking {
public:
    explicit speaking(language spoken) { use_language(spoken); }
    ~speaking() { use_language(language::turkish); }
    speaking(const speaking&) = delete;
    speaking& operator=(const speaking&) = delete;
};
