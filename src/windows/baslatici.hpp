#pragma once
// The launcher window.
namespace zelka {
void baslatici();
}
