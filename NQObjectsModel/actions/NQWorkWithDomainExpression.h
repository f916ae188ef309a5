/*
 * Answers the domain-name interface with the name its base class reads, checks and archives, so
 * this kind adds no state of its own, only its type code and its label.
 */
#pragma once

#include "NQObjectsModel/actions/NQExpressionDomain.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionNamedElement.h"

// A domain of the knowledge base, by name (kind 16).
class NQWorkWithDomainExpression : public NQWorkWithExpressionNamedElement,
                                   public virtual NQExpressionDomain {
public:
    NQ_OBJECT_CLASS(NQWorkWithDomainExpression)

    static constexpr NQExpressionType kind = NQExpressionType::Domain;
    NQExpressionType expressionType() const override { return kind; }
    std::string expressionDomainName() const override { return elementName(); }
    // "Domain".
    std::string_view descriptionLabel() const override;
};
