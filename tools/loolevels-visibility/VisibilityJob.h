#pragma once
// The visibility tool's work on one plan, apart from its file handling (the fuzzing harness
// feeds it too). Plan and output formats: see main.cpp.
#include <string>

// False with a one-line reason in `error` when the plan is not of the documented form.
bool RunVisibilityJob(const std::string& text, std::string& output, std::string& error);
