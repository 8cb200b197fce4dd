#pragma once
// The expressions of report templates: a small typed language over Variant values.
//
//   <ds."field">, <ds.field>   a field of the current row of a dataset
//   <name>, name               a report variable, or one of the system values Date, Time, Page#, TotalPages#, Line#
//   'text' ('' inside), #13#10 text literals; 12, 1.5 numbers; true, false, nil
//   + - * / div mod, = <> < > <= >=, and or not, ( ), [a, b] (argument lists of format)
//   name(arguments)            a function, found case-insensitively: the built-in ones below, then those
//                              registered with HLRPRegisterFunction (the report-script functions)
//   object.property            a property of a report object (a band's tag), answered by the context
//   SUM(expr, band[, flags])   also COUNT, AVG, MIN, MAX: aggregates over the rows of a band; flag 2 keeps a running
//                              total that the band's group does not reset
//
// There are no statements and no assignments: an expression only reads. Errors in the text raise
// EReportExpression with the position.
#include "core/HLException.h"
#include "core/HLVariant.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;

class EReportExpression : public Exception {
public:
    using Exception::Exception;
};

// One aggregate of an expression: what it sums, over which band, with which flags.
struct THLRPAggregate {
    std::string Function; // upper case: SUM, COUNT, AVG, MIN, MAX
    std::string Band;
    int Flags = 0;
    std::shared_ptr<const struct THLRPNode> Argument; // null for COUNT(band)
    int Id = -1;                                      // unique over the process, the key of its running value
};

// What an expression reads while it is evaluated.
class THLRPContext {
public:
    virtual ~THLRPContext() = default;
    virtual bool FieldValue(std::string_view dataset, std::string_view field, Variant& value) const = 0;
    virtual bool VariableValue(std::string_view name, Variant& value) const = 0;
    virtual bool PropertyValue(std::string_view object, std::string_view property, Variant& value) const;
    virtual Variant AggregateValue(const THLRPAggregate& aggregate) const;
    // The report's connection and the user it is made for (his context carries the settings it decides by); null
    // where the report was given none.
    virtual THLADConnection* Connection() const { return nullptr; }
    virtual const THLUserContext* User() const { return nullptr; }
};

using THLRPFunction = std::function<Variant(const std::vector<Variant>& args)>;
// Registers (or replaces) a function under its name; names are compared case-insensitively.
void HLRPRegisterFunction(std::string_view name, THLRPFunction function);
// A function that also reads the context it is evaluated in (the report's connection and user).
using THLRPContextFunction = std::function<Variant(const std::vector<Variant>& args, const THLRPContext& context)>;
void HLRPRegisterContextFunction(std::string_view name, THLRPContextFunction function);
bool HLRPHasFunction(std::string_view name);

class THLRPExpression {
public:
    THLRPExpression() = default;
    static THLRPExpression Parse(std::string_view text);
    Variant Evaluate(const THLRPContext& context) const;
    const std::vector<THLRPAggregate>& Aggregates() const { return fAggregates; }
    bool Empty() const { return !fRoot; }
    const std::string& Text() const { return fText; }
    // Evaluates one aggregate's argument for the current row.
    static Variant EvaluateNode(const THLRPNode& node, const THLRPContext& context);

private:
    std::string fText;
    std::shared_ptr<const THLRPNode> fRoot;
    std::vector<THLRPAggregate> fAggregates;
};

// The truth of a value: Booleans as they are, numbers other than 0, the texts "true" / "1"; null is false.
bool HLRPIsTrue(const Variant& value);
// A text literal of the expression language: the value in single quotes, every quote doubled.
std::string HLRPQuote(std::string_view text);

// A memo text: literal pieces and [expression] pieces ("Seite [Page#] von [TotalPages#]"). A "[" that opens no
// valid expression stays as it is.
class THLRPMemoText {
public:
    THLRPMemoText() = default;
    explicit THLRPMemoText(std::string_view text, bool allowExpressions = true);
    // Each expression piece is written with the display format (see HLRPFormatValue).
    std::string Evaluate(const THLRPContext& context, std::string_view displayFormat = {}, int formatKind = 0,
                         bool hideZeros = false) const;
    std::vector<THLRPAggregate> Aggregates() const;

private:
    struct Piece {
        std::string Literal;
        THLRPExpression Expression;
    };
    std::vector<Piece> fPieces;
};

// Display formats: kind 0 text, 1 numeric ("%2.2f", "%2.2n", "%2.2m", "%.2g%%", "%d%%"), 2 date and time
// ("dd.mm.yyyy", "dddd", "mmmm yyyy"). Without a format a value is written as its text (dates as dates).
std::string HLRPFormatValue(const Variant& value, std::string_view format, int kind, bool hideZeros = false);

} // namespace hl
