// The root fields of the domain frame: the player's tickets. Also the hold of a turbo
// game's reply, which lets a test answer one after the sender's usual time-out.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/peers/gameserver/GameResolvers.h"

namespace kiv::test::gameserver {

namespace {

constexpr const char* kTicketImages = "https://assets.nerolu.invalid/tickets/";

json TicketJson(const TicketState& t) {
  json ticket = json::object();
  ticket["__typename"] = "Ticket";
  ticket["id"] = std::to_string(t.id);
  ticket["name"] = t.name;
  ticket["imageUrl"] = kTicketImages + std::to_string(t.id) + ".png";
  ticket["smallImageUrl"] = kTicketImages + std::to_string(t.id) + "-small.png";
  json j = json::object();
  j["__typename"] = "UserTicket";
  j["allPurposeAmount"] = t.allPurposeAmount;
  j["purposeLimitedAmount"] = t.purposeLimitedAmount;
  j["amount"] = t.allPurposeAmount + t.purposeLimitedAmount;
  j["ticket"] = std::move(ticket);
  return j;
}

std::vector<RootField> BuildFrameRootFields() {
  std::vector<RootField> f;
  RootField tickets;
  tickets.name = "tickets";
  tickets.resolve = [](Context& c, const json&) {
    json out = json::array();
    for (const auto& t : SignedInPlayer(c).tickets) out.push_back(TicketJson(t));
    return out;
  };
  f.push_back(std::move(tickets));
  return f;
}

}  // namespace

const RootField* FindFrameRootField(const std::string& name) {
  static const std::vector<RootField> fields = BuildFrameRootFields();
  for (const auto& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

void HoldTurboReply(Context& c) {
  // The gate belongs to the test; the model drops it so that the next turbo game answers at once.
  if (auto gate = std::exchange(c.state.turboReplyGate, nullptr)) gate->Wait();
}

}  // namespace kiv::test::gameserver
