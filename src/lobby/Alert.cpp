/*
 * Dismiss only hides the object; the text stays until the next Updatetext.
 */
#include "lobby/Alert.h"

#include "platform/GameObject.h"

void Alert::Updatetext(const std::string& text) {
  if (alerttext) alerttext->SetText(text);
}

void Alert::Dismiss() { gameObject().SetActive(false); }
