/*
 * Demangles a runtime type name and strips its namespaces; when demangling fails, the raw name
 * goes through the same cut.
 */
#include "framework/common/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Brivolt {

std::string UnqualifiedTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Template arguments may hold "::" themselves: cut at the last "::" before any '<'.
  const size_t angle = name.find('<');
  // For "A::B<C::D>" the search starts at the '<' and runs backwards, finds the first "::" and
  // leaves "B<C::D>".
  const size_t scope = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
  if (scope != std::string::npos) name = name.substr(scope + 2);
  return name;
}

}  // namespace Brivolt
