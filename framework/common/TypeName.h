#pragma once
// The unqualified class name of T ("Brivolt::TrackingManager" gives "TrackingManager"), as used
// for auto-created singleton objects and their log lines.
#include <string>
#include <typeinfo>

namespace Brivolt {

std::string UnqualifiedTypeName(const std::type_info& type);

template <class T>
const std::string& TypeNameOf() {
  static const std::string name = UnqualifiedTypeName(typeid(T));
  return name;
}

}  // namespace Brivolt
