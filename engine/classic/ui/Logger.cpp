/*
 * Logs a misuse as a warning and then throws it, so callers need no return afterwards.
 */
#include "engine/classic/ui/Logger.h"

namespace engine::classic::ui {

void Logger::error(std::string operation, const std::string& message) const {
  Error error(std::move(operation), message);
  logWarning(LogCategory::Ui, "error: ", error.what());
  throw error;
}

}  // namespace engine::classic::ui
