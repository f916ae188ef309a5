#pragma once

#include <memory>
#include <string>

class NQExpression;

// The description of the object behind an expression, for logs; "(null)" for none.
std::string NQExpressionDescription(const std::shared_ptr<NQExpression>& expression);
