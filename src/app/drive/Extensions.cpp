#include "app/drive/Extensions.h"

#include "app/drive/Driver.h"

namespace drive {

void AddExtensions(Driver& /*driver*/) {}

}  // namespace drive
