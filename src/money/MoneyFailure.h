#pragma once

class BaseViewModel;
class Request;
class Response;

// A failed money call as the user reads it: the server's message, or, for a refusal without one
// (also a body that was no reply), the framework's text for an invalid reply, never the text of
// an earlier reply of the same request and never an empty one.
namespace MoneyFailure {
void fill(Response *response, const Request *request, BaseViewModel *viewModel);
}
