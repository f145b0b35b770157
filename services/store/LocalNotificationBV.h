#pragma once
// Local notifications: a settings record with the alert's text ids; scheduling is inactive.
#include <string>

namespace Brivolt {

struct LocalNotificationBV {
  std::string AlertTitleID;
  std::string AlertDescriptionID;

  void ScheduleNotification(double /*time*/) const {}
  void CancelNotification() const {}
};

}  // namespace Brivolt
