// SQL text editing: the display form of a statement, an added condition, a replaced order and field list.
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreSQL.h"

namespace hl {

// The pairs are applied one after the other to the whole text, quoted literals included, so the
// result is meant for reading and not for running.
std::string SQLFormatForDisplay(const std::string& sql, bool lineBreaks) {
    static const char* const kWords[][2] = {
        {"alter ", "ALTER "},     {"delete ", "DELETE "},     {"insert ", "INSERT "}, {"update ", "UPDATE "},
        {"create ", "CREATE "},   {" index ", " INDEX "},     {"join ", "JOIN "},     {" ON ", " ON "},
        {"set ", "SET "},         {"values(", "VALUES("},     {"values ", "VALUES "}, {"check exists", "CHECK EXISTS"},
        {"select ", "SELECT "},   {"distinct ", "DISTINCT "}, {"from ", "FROM "},     {"where ", "WHERE "},
        {" and ", " AND "},       {" or ", " OR "},           {" as ", " AS "},       {" is ", " IS "},
        {" add ", " ADD "},       {" drop ", " DROP "},       {" table ", " TABLE "}, {"between ", "BETWEEN "},
        {"order by", "ORDER BY"}, {"group by", "GROUP BY"}};
    std::string s = sql;
    for (const auto& w : kWords) s = StringReplaceAll(s, w[0], w[1], true);
    if (lineBreaks) {
        // Each pattern swallows the blank before the keyword and puts the line break in its place;
        // a keyword without a blank on both sides stays on its line.
        static const char* const kBreaks[][2] = {{" JOIN ", "\r\nJOIN "},
                                                 {" FROM ", "\r\nFROM "},
                                                 {" WHERE ", "\r\nWHERE "},
                                                 {" ORDER BY ", "\r\nORDER BY "},
                                                 {" GROUP BY ", "\r\nGROUP BY "}};
        for (const auto& b : kBreaks) s = StringReplaceAll(s, b[0], b[1], true);
    }
    s = StringReplaceAll(s, "  ", " ");
    // Blanks after commas go first so that both spellings end up alike: "a,b, c" becomes "a,b,c"
    // and then "a, b, c". Without this step "b, c" would get a second blank.
    s = StringReplaceAll(s, ", ", ",");
    s = StringReplaceAll(s, ",", ", ");
    return s;
}

std::string SQLQuoteIdentifier(std::string_view name, const THLADConnection* connection) {
    // Quoting depends on the database kind, so without a connection the name comes back as it is.
    if (!connection) return std::string(name);
    return SQLQuoteIdentifierForKind(name, connection->GetDatabaseType());
}

std::string SQLAddWhere(const std::string& sql, const std::string& condition) {
    if (condition.empty()) return sql;
    const std::string u = UpperCase(sql);
    const std::string c = "(" + condition + ")";
    std::string result = sql;
    // The offset found in the upper-case copy is used in the original text. With "b = 2", "where a
    // = 1" becomes "where (b = 2) AND  a = 1".
    auto at = u.find("WHERE");
    if (at != std::string::npos) {
        result.insert(at + 5, " " + c + " AND ");
        return result;
    }
    // GROUP BY is looked for first because it stands before ORDER BY in a statement, and the
    // condition has to precede both.
    for (const char* keyword : {"GROUP BY", "ORDER BY"}) {
        at = u.find(keyword);
        if (at != std::string::npos) {
            // before the character that precedes the keyword
            result.insert(at > 0 ? at - 1 : 0, " WHERE " + c);
            return result;
        }
    }
    return result + " WHERE " + c;
}

// Cuts the text at the first ORDER BY, up to its end, before the new order is appended; empty
// fields therefore just remove the order.
std::string SQLSetOrderBy(const std::string& sql, const std::string& fields) {
    std::string result = sql;
    const auto at = UpperCase(sql).find("ORDER BY");
    if (at != std::string::npos) result.resize(at);
    if (!fields.empty()) result += " order by " + fields + " ";
    return result;
}

std::string SQLSetSelectFields(const std::string& sql, const std::string& fields) {
    if (fields.empty()) return sql;
    const std::string u = UpperCase(sql);
    const auto select = u.find("SELECT ");
    if (select == std::string::npos) return sql;
    // The search starts behind the 7 characters of "SELECT ". All that lies between there and "
    // FROM " is replaced, a DISTINCT included.
    const auto from = u.find(" FROM ", select + 7);
    if (from == std::string::npos) return sql;
    return sql.substr(0, select + 7) + " " + fields + " " + sql.substr(from);
}

} // namespace hl
