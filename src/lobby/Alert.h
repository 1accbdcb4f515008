#pragma once
// The modal message box. Callers set the text with Updatetext and show the box's object; its
// close button calls Dismiss.
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

class Alert : public eng::Component {
 public:
  eng::Ref<eng::Text> alerttext;

  void Updatetext(const std::string& text);
  void Dismiss();

  const char* TypeName() const override { return "Alert"; }
};
