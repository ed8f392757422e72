// What every host's ports have in common: the Keyboard port's wait, the
// Clock and the Speaker, all carried out by one HostCore. A host adds its
// screen (Present), its keys (TakeKey) and its wait (HostPump::Pump).
#pragma once

#include <cstdint>

#include "console/ports.h"
#include "host/common/host_core.h"

namespace sweatly {

class CoreHost : public Display, public Keyboard, public Clock, public Speaker, protected HostPump {
 public:
  ConsolePorts Ports() { return {*this, *this, *this, *this}; }

  void AwaitKey() override { core_.AwaitKey(); }
  uint64_t Ticks() override { return core_.Ticks(); }
  void SleepUntilTick(uint64_t target) override { core_.SleepUntilTick(target); }
  void Sound(const Tone& tone) override { core_.Sound(tone); }
  void Drain() override { core_.Drain(); }

 protected:
  // The core waits in this host's waits; its tick counts from now.
  CoreHost() : core_(*this) {}
  ~CoreHost() override = default;

  HostCore core_;
};

}  // namespace sweatly
