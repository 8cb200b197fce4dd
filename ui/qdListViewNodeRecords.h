/*
 * Declares one plain struct per kind of list, with public fields and no methods, so whoever fills
 * a record must keep its related fields in agreement. Numbers, flags, enumerations and pointers
 * have initializers and strings start empty, so a new record has a defined content before a query
 * row is read into it. The structs share no base: a field that recurs is declared anew in each,
 * sometimes with other capitals (Nodetype, nodetype), and a change to it has to be repeated by
 * hand. Field order matters to code that initializes a record by position.
 */
#pragma once
// The node records of the list views: every list view is a tree whose nodes each carry one record with the values
// of the row's columns, the grouping texts under which the row is sorted in and the node kind that tells a data row
// from a grouping, footer or total row. The list-view base and the list screens fill them from their queries and
// draw the columns from them.
//
// Conventions: fields ending in _nr hold record keys as text; the fields beginning with groupby hold the texts the
// list groups its rows by; the fields beginning with node hold what the tree shows for the node itself; the node
// kind comes from the list's node-kind enumeration. Amounts are Currency (four decimals), colours TColor. The state
// numbers (project, task), the access mode and the contact address type are small numbers kept in one byte.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "core/HLIncludesEnums.h"
#include "core/HLIncludesRecords.h"

#include <array>
#include <cstdint>
#include <string>

namespace hl {

// The font styles a node is drawn with.
enum THLFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using THLFontStyles = THLEnumSet<THLFontStyle, 4>;

// Tasks.
struct TTodoRec {
    // Copying the record copies this address too, so the copy refers to the same tree node; the
    // pointer dangles once the tree frees that node.
    void* node = nullptr; // not owned: the tree node that carries the record
    std::string nodecomment;
    // 0 is the first picture of an image list, not "no picture", so a node without a picture needs
    // an index set for it.
    std::int32_t nodeimageindex = 0;
    // The empty braces give the value 0, whatever enumerator that is. Set the kind explicitly when
    // a record is made, or a grouping or total row carries the kind numbered 0.
    THLTodoNodeType Nodetype{};
    // std::string compares byte by byte, so "Open" and "open" would be two groups; rows of one
    // group need exactly the same text.
    std::string groupby;
    std::string groupbycategory;
    std::string groupbytext;
    // Starts at 0, so the count can be built up by incrementing. The record does not tie it to
    // totalcount.
    std::int32_t duecount = 0;
    std::int32_t totalcount = 0;
    bool nodeblinking = false;
    // 0 is black in the TColor layout, not "no colour"; a node that shall keep the default colour
    // needs a value or a test that says so.
    TColor nodecolor = 0;
    std::string todo_nr;
    std::string subject;
    std::string text;
    // The dates start at 0, which HLObjectInfoTexts also takes as "no date". Test for 0 before
    // formatting one, or an unset date prints as a real day.
    TDateTime date_created = 0;
    TDateTime startdate = 0;
    TDateTime duedate = 0;
    TDateTime donedate = 0;
    TDateTime Readdate = 0;
    TDateTime lastchange = 0;
    THLPriority priority{};
    std::string project_nr;
    std::string parent_project_nr;
    std::string client_nr;
    std::string creatorname;
    std::string creator_nr;
    std::string username;
    std::string user_nr;
    // Four colours stand side by side, for the client, the project, the task and its category. The
    // record sets no precedence; the drawing code has to choose.
    TColor client_color = 0;
    TColor project_color = 0;
    TColor color = 0;
    TColor categorycolor = 0;
    // A std::uint8_t goes to a C++ stream as a character, so convert it to int before printing: 65
    // would come out as "A".
    std::uint8_t TaskState = 0; // task state number
    std::string TaskStateComment;
    std::int32_t Progress = 0;
    std::int32_t Notecount = 0;
    std::int32_t attachmentcount = 0;
    std::int32_t todonumber = 0;
    std::string todogroup_nr;
    std::string todogroupname;
    std::string todocategory_nr;
    std::string categoryname;
    TqdHLTreeTodoTextFormat textformat{};
    std::string activetodo_nr;
    // Whole minutes. Divide by 60.0 for hours: 90 / 60 is 1 in integer arithmetic, 90 / 60.0 is
    // 1.5.
    std::int32_t minutesestimated = 0;
    std::int32_t minutesneeded = 0;
    // Kept apart from minutesneeded; setting one leaves the other as it was, so the two may
    // differ.
    std::int32_t minutesneededFromTimes = 0;
    std::string dependsontodo_nr;
    std::string clientname;
    std::string projectname;
    std::string mainprojectname;
    std::string fullprojectname;
    // Text, so sorting it as a string puts "10" before "9"; a numeric order needs a conversion.
    std::string projectnumber;
    std::string mainprojectnumber;
    std::int32_t clientid = 0;
    // The print names are strings of their own and do not follow clientname, projectname and
    // mainprojectname when those change.
    std::string clientnamePrint;
    std::string projectnamePrint;
    std::string mainprojectnamePrint;
    std::string emaildocument_nr;
    // Five separate members, not an array. The invoice, quote, client, contact and project records
    // have ten, so code that copies ten does not compile for this one.
    std::string userdef1;
    std::string userdef2;
    std::string userdef3;
    std::string userdef4;
    std::string userdef5;
};

// Project history.
struct THistoryRec {
    void* node = nullptr; // not owned: the tree node that carries the record
    // Spelled in small letters here but Nodetype in the task record; a template over several
    // records cannot use one name for both.
    THLHistoryNodeType nodetype{};
    std::string groupby;
    // Written with capitals, unlike nodeimageindex in the task record, for the same kind of value.
    std::int32_t nodeImageIndex = 0;
    std::string Text;
    // The keys of this record end in _Nr with a capital N. C++ names are case-sensitive, so
    // project_nr does not exist here.
    std::string Project_Nr;
    std::string User_Nr;
    std::string History_Nr;
    std::string Projectname;
    std::string clientname;
    std::string Username;
    TDateTime itemdate = 0;
    std::string location;
};

// Time stamps.
struct TTimestampRec {
    void* node = nullptr; // not owned: the tree node that carries the record
    std::string nodecomment;
    std::int32_t nodeimageindex = 0;
    THLTimestampNodeType nodetype{};
    // The grouping texts of this record include one by user, which the other records lack; filling
    // groupby leaves groupbyuser empty.
    std::string groupby;
    std::string groupbytext;
    std::string groupbyuser;
    bool nodeblinking = false;
    std::string user_nr;
    std::string times_nr;
    std::string username;
    // An integer keeps no leading zeros: "0042" becomes 42. It starts at 0, which a reader cannot
    // tell from a stored 0.
    std::int32_t persnr = 0;
    std::string LastChangeBy_Nr;
    TDateTime LastChange = 0;
    // A date and not a flag: compare it with 0 to find out whether it is set.
    TDateTime storniert = 0;
    bool manualentry = false;
    // FromTime, TillTime and itemdate are independent values; the struct does not check that the
    // end lies after the start.
    TDateTime FromTime = 0;
    TDateTime TillTime = 0;
    TDateTime itemdate = 0;
    // Holds the end time from before rounding separately, so that overwriting TillTime with a
    // rounded value does not lose it.
    TDateTime TillTimeBeforeRounding = 0;
    // 0 while no pause start is recorded; subtracting it unchecked from a present time would give
    // a huge span.
    TDateTime PausedSince = 0;
    std::int32_t MinutesNeeded = 0;
    // Stored beside MinutesNeeded with nothing to say whether the pause is already taken off;
    // settle that in the filling code before subtracting it again.
    std::int32_t MinutesPause = 0;
    // Another enumeration type than roundmode further down; the two hold different settings and
    // cannot stand in for each other.
    THLRoundMinutesMode fulltimestampmode{};
    std::int32_t currency_lcid = 0;
    // False until the filler sets it, so an unfilled record reads as one in another currency. Set
    // it together with currency_lcid.
    bool IsSameCurrency = false;
    std::string project_nr;
    std::string parent_project_nr;
    std::string client_nr;
    std::string todo_nr;
    std::string fullprojectname;
    std::string projectname;
    std::string mainprojectname;
    std::string clientname;
    std::string projectnumber;
    std::string mainprojectnumber;
    std::string projecttypename;
    std::string projecttype_nr;
    std::string todosubject;
    std::string fulltodosubject;
    std::int32_t clientid = 0;
    std::int32_t todonumber = 0;
    TColor client_color = 0;
    TColor project_color = 0;
    THLTimeStampState timestampstate{};
    std::string location;
    // Like storniert, a date that serves as a mark: a value other than 0 means it has been set.
    TDateTime archived = 0;
    std::int32_t timezonebias = 0;
    std::string timezonename;
    std::string projectitem_nr;
    std::string invoiceitem_nr;
    std::string invoice_nr;
    std::string invoicenumber;
    TDateTime invoicedate = 0;
    std::uint8_t projectstate = 0; // project state number
    // Value 0 of the enumeration by default, which is a regular value and cannot be told from a
    // price source that was chosen.
    THLGetPriceFromMode GetPriceFrom{};
    THLAccountMode Accountmode{};
    // 0 until filled. Integer division by 0 is undefined, so test the unit before dividing minutes
    // or a price by it.
    std::int32_t BillingUnit = 0;
    std::int32_t BillingUnitIntern = 0;
    // Four decimals suit amounts: 0.1 is held exactly as 0.1000, while a float holds about
    // 0.100000001. Keep sums in Currency and convert at the end.
    Currency PricePerBillingUnitExtern{};
    Currency PricePerBillingUnitIntern{};
    // The price per hour is stored, not computed from the price per billing unit; a change of
    // either price or of the unit leaves the others stale.
    Currency PricePerHourExtern{};
    Currency PricePerHourIntern{};
    Currency PriceIntern{};
    Currency PriceExtern{};
    Currency Flatrateprice{};
    // Four price-table keys stand together: the client's, the project's, the parent project's and
    // Pricetable_id_nr. The record does not tell which of them wins; an empty string is a key not
    // filled.
    std::string client_pricetable_id_nr;
    std::string project_pricetable_id_nr;
    std::string parentproject_pricetable_id_nr;
    std::string Pricetable_id_nr;
    std::string Pricegroup_nr;
    std::string Pricetablename;
    std::string pricetablenameextended;
    std::string Pricegroupname;
    // The default is 0, not 1: a price multiplied by an unfilled factor becomes 0.
    float PricetabledayFactor = 0;
    std::string Activity_nr;
    std::string Activityname;
    std::string Activityshortcut;
    TColor Activitycolor = 0;
    THLRoundTimestampMode roundmode{};
    // GetPriceFromP and GetPriceFromMP have the same type as GetPriceFrom, so the compiler does
    // not notice when they are mixed up.
    THLGetPriceFromMode GetPriceFromP{};
    THLGetPriceFromMode GetPriceFromMP{};
    std::int32_t BillingUnitP = 0;
    std::int32_t BillingUnitMP = 0;
    // The unit belongs to the two user prices below; a price read without its own unit cannot be
    // compared with one per another unit.
    std::int32_t BillingUnitUser = 0;
    Currency PricePerBillingUnitP{};
    Currency PricePerBillingUnitMP{};
    Currency PricePerBillingUnitUser{};
    Currency PricePerBillingUnitInternalUser{};
    bool Marker = false;
    std::string bookingarchive_nr;
    // The ba_ amounts lie beside PriceExtern and PriceIntern and do not replace them. A reader has
    // to decide which pair applies.
    Currency ba_totalprice_extern{};
    Currency ba_totalprice_intern{};
    // Stands for the extern side by its name; the record has no matching field for the intern
    // amounts.
    std::int32_t ba_currency_lcid_extern = 0;
    Currency ba_priceperunit_intern{};
    Currency ba_priceperunit_extern{};
    std::int32_t ba_billingunit_extern = 0;
    std::int32_t ba_billingunit_intern = 0;
};

// Users.
struct TUserRec {
    void* node = nullptr; // not owned: the tree node that carries the record
    std::string nodecomment;
    // This record has no image index and no node colour, so shared drawing code cannot ask a user
    // row for them.
    THLUserNodeType nodetype{};
    std::int32_t totalcount = 0;
    std::string groupby;
    std::string groupbytext;
    std::string user_nr;
    std::string username;
    std::string firstname;
    std::string lastname;
    std::string email;
    std::string costcenter;
    std::string nickname;
    std::string title;
    bool admin = false;
    std::int32_t persnr = 0;
    TDateTime date_created = 0;
    TDateTime LastLogin = 0;
    std::int32_t SecurityLevel = 0;
    // A float: 8.5 is exact, 7.6 is held as about 7.5999999. Compare such hours with a tolerance,
    // not with ==.
    float HoursPerDay = 0;
    float PlannedHoursPerDay = 0;
    float DaysPerWeek = 0;
    bool Active = false;
    // The feature flags start false, so a column that the query does not deliver reads as "has
    // not" rather than as an error.
    bool HasCTI = false;
    bool HasReporting = false;
    bool HasOutlook = false;
    bool HasWorktime = false;
    bool HasProjecttime = false;
    std::string extensions;
    std::string applicationversion;
    bool IsLoggedIn = false;
    // Loginmode is an enumeration while Accessmode below is a bare byte; a wrong number in the
    // latter passes the compiler.
    THLLoginMode Loginmode{};
    std::uint8_t Accessmode = 0; // access mode number
    std::string MainWorkgroupname;
    std::string MainWorkgroup_Nr;
    // This and the next field are text and not counts, despite names that could suggest a number.
    std::string AssignedProjectsNotvisibleInWorkgroups;
    std::string ProjectsInchargeWithoutUserproject;
    std::string pricegroupname;
    std::string pricegroup_nr;
    // Text, unlike persnr, so leading zeros and letters survive.
    std::string cardnumber;
};

// Project assignments of users.
struct TUserProjectRec {
    void* node = nullptr; // not owned: the tree node that carries the record
    std::string nodecomment;
    // Set this before the record is used: the struct has fields of the user and of the assignment
    // together and nothing else that names the row's kind.
    THLUserProjectNodeType nodetype{};
    std::string groupby;
    std::string groupbytext;
    std::string userproject_nr;
    std::string user_nr;
    std::string firstname;
    std::string lastname;
    std::string email;
    std::string nickname;
    std::string title;
    std::int32_t persnr = 0;
    TDateTime date_created = 0;
    // An integer, so a computed 33.7 is cut to 33 on assignment.
    std::int32_t progress = 0;
    float HoursPerDay = 0;
    float PlannedHoursPerDay = 0;
    float DaysPerWeek = 0;
    bool Active = false;
    std::string MainWorkgroupname;
    std::string MainWorkgroup_Nr;
    std::string pricegroupname;
    std::string pricegroup_nr;
    // The minutes needed and estimated are plain totals of this row; test the estimate for 0
    // before computing a share from them.
    std::int32_t minutesneeded = 0;
    std::int32_t minutesestimated = 0;
};

// Service catalogue.
struct TCatalogItemRec {
    void* node = nullptr; // not owned: the tree node that carries the record
    // A text field of its own beside CatalogItem_Nr; do not exchange the two when looking a row
    // up.
    std::string guid_nr;
    std::string nodetext;
    std::string nodecomment;
    std::int32_t nodeimageindex = 0;
    TColor nodecolor = 0;
    // A set of THLFontStyle values, so bold and italic can be on together; the braces start it
    // value-initialized.
    THLFontStyles nodefontstyle{};
    THLCatalogItemNodeType Nodetype{};
    std::string groupby;
    std::string groupbycategory;
    std::string groupbytext;
    std::int32_t totalcount = 0;
    std::string CatalogItem_Nr;
    std::string itemunit_nr;
    std::string itemcategory_nr;
    // The two prices are stored whether or not accountable is true, so a sum has to test the flag
    // itself.
    Currency PricePayable{};
    Currency PriceAccountable{};
    bool accountable = false;
    bool active = false;
    std::string itemunit;
    std::string itemcategoryname;
    // A float has about seven significant digits, so multiply it into a Currency amount late;
    // whole quantities are exact up to 16,777,216.
    float quantity = 0;
    // 7.7 is held as about 7.6999998, so a test against the double 7.7 fails. Group tax rates by a
    // rounded value.
    float vatpercentage = 0;
    std::int32_t itemnumber = 0;
    TColor categorycolor = 0;
    std::int32_t currency_lcid = 0;
};

// Project items.
struct TProjectItemRec {
    void* node = nullptr; // not owned: the tree node that carries the record
    std::string nodetext;
    std::string nodecomment;
    std::int32_t nodeimageindex = 0;
    TColor nodecolor = 0;
    THLFontStyles nodefontstyle{};
    THLProjectItemNodeType Nodetype{};
    std::string groupby;
    std::string groupbycategory;
    std::string groupbytext;
    std::int32_t totalcount = 0;
    std::string ProjectItem_Nr;
    TDateTime itemdate = 0;
    std::string client_nr;
    std::string project_nr;
    std::string parent_project_nr;
    std::string clientname;
    std::string projectname;
    std::string mainprojectname;
    std::string projectnumber;
    std::string mainprojectnumber;
    std::int32_t clientid = 0;
    std::string projectitemname;
    std::int32_t catalogitemnumber = 0;
    float quantity = 0;
    // Amounts as stored, without a total for the row; whether quantity has been multiplied in is
    // not marked here.
    Currency PricePayable{};
    Currency PriceAccountable{};
    bool accountable = false;
    std::string itemunitname;
    std::string username;
    std::string user_nr;
    std::string catalogitem_nr;
    std::string itemunit_nr;
    std::string itemcategory_nr;
    std::string itemcategoryname;
    TqdHLProjectItemsState projectitemstate{};
    TColor categorycolor = 0;
    std::string location;
    std::string creator_nr;
    // Held as one string and not as a container, so a reader has to know the form in which the
    // filler wrote it.
    std::string included_timestamps;
    // A flag and a date kept apart: setting accounted does not fill date_accounted, and clearing
    // it does not reset the date.
    bool accounted = false;
    TDateTime date_accounted = 0;
    std::string invoice_nr;
    std::int32_t currency_lcid = 0;
    bool IsSameCurrency = false;
    float vatpercentage = 0;
    // The daterange fields form a block with its own project key, state, prices and unit; use them
    // together and not mixed with the item's own values.
    std::int32_t daterange_minutesneeded = 0;
    TDateTime daterange_from = 0;
    // Nothing here orders the range; with both ends left at 0 it is empty and not open-ended.
    TDateTime daterange_till = 0;
    std::string daterange_project_nr;
    THLTimeStampState daterange_timestampstate{};
    Currency daterange_priceperbillingunit_extern{};
    Currency daterange_priceperhour_extern{};
    Currency daterange_priceperhour_intern{};
    std::int32_t daterange_BillingUnit_Extern = 0;
    std::string userdef1;
    std::string userdef2;
    std::string userdef3;
    std::string userdef4;
    std::string userdef5;
    TColor client_color = 0;
    TColor project_color = 0;
    std::string bookingarchive_nr;
};

// Price-group rates.
struct TPricegroupRateRec {
    void* node = nullptr; // not owned: the tree node that carries the record
    std::string nodetext;
    std::string nodecomment;
    std::int32_t nodeimageindex = 0;
    TColor nodecolor = 0;
    THLFontStyles nodefontstyle{};
    // This record and the price-table day have no groupby texts, so grouping code written for the
    // other lists does not fit them.
    THLPricegroupRateNodeType Nodetype{};
    std::int32_t totalcount = 0;
    std::string Pricetable_Nr;
    std::string pricegrouprate_nr;
    std::string Pricegroup_Nr;
    std::string pricegroupname;
    std::string pricetablename;
    Currency priceperunit{};
    // Stored beside priceperunit and not derived from it, so a change of one leaves the other.
    Currency priceperday{};
    std::int32_t billingunit = 0;
    std::int32_t currency_lcid = 0;
    // A float, while fulltimestampthreshold is an integer; a fraction written to the latter is cut
    // off.
    float priceperdaythreshold = 0;
    THLRoundMinutesMode fulltimestampmode{};
    std::int32_t fulltimestampthreshold = 0;
    TDateTime date_created = 0;
    std::string creatorname;
    std::string creator_nr;
    bool active = false;
};

// Price-table days.
struct TPricetableDayRec {
    void* node = nullptr; // not owned: the tree node that carries the record
    std::string nodetext;
    std::string nodecomment;
    std::int32_t nodeimageindex = 0;
    TColor nodecolor = 0;
    THLFontStyles nodefontstyle{};
    THLPricetableDayNodeType Nodetype{};
    std::int32_t totalcount = 0;
    std::string Pricetable_Nr;
    std::string Pricetableday_Nr;
    // Both ends of the weekday range are bare integers starting at 0. The struct checks neither
    // their limits nor that the start comes before the end.
    std::int32_t weekday_start = 0;
    std::int32_t weekday_end = 0;
    // Equal by default, both being 0, so an unfilled day describes a span of no length.
    TDateTime date_fromtime = 0;
    TDateTime date_tilltime = 0;
    // Starts at 0, so a new day that is used before it is filled multiplies a price to 0 instead
    // of leaving it unchanged.
    float factor = 0;
    bool active = false;
    // A stored result: the flag does not change by itself when the weekdays or times of this or
    // another row change.
    bool isoverlapping = false;
    TDateTime date_created = 0;
    std::string creatorname;
    std::string creator_nr;
};

// Invoices.
struct TInvoiceRec {
    void* node = nullptr; // not owned: the tree node that carries the record
    std::string nodetext;
    std::string nodecomment;
    std::int32_t nodeimageindex = 0;
    TColor nodecolor = 0;
    THLFontStyles nodefontstyle{};
    THLInvoiceNodeType Nodetype{};
    std::string groupby;
    std::string groupbytext;
    // A further grouping text beside groupby and groupbytext; it is compared as a string, so an
    // invoice without one falls under the empty text.
    std::string groupbyPredecessor;
    std::int32_t totalcount = 0;
    std::int32_t duecount = 0;
    std::string invoice_nr;
    TDateTime invoicedate = 0;
    std::string invoicenumber;
    std::string invoicename;
    std::string invoicecomment;
    std::string comment;
    // A percentage as a float, while the matching amount further down is a Currency. Changing the
    // percentage does not recompute the amount.
    float discountpercentage = 0;
    float skontopercentage = 0;
    std::int32_t skontodays = 0;
    Currency total{};
    Currency vat{};
    Currency discount{};
    Currency skonto{};
    Currency payment_received{};
    Currency grandtotal{};
    // Not computed on reading: after a change of payment_received or grandtotal the filler has to
    // write this field as well.
    Currency payment_remaining{};
    // The invoice has no single state field; its stage shows in which of these dates differ from
    // 0. Several can be set at once, so the order in which they are tested decides the outcome.
    TDateTime date_printed = 0;
    TDateTime date_payed = 0;
    TDateTime date_canceled = 0;
    TDateTime date_reminder = 0;
    TDateTime date_due = 0;
    TDateTime date_created = 0;
    TDateTime date_datev_upload = 0;
    std::string printcolumns;
    THLInvoiceOutputType invoiceoutputtype{};
    std::string templatename;
    std::string invoicereminder_nr;
    std::int32_t currency_lcid = 0;
    bool issamecurrency = false;
    // Ten members, numbered from 1. A loop over them needs its own table of members, since they
    // are not an array.
    std::string userdef1;
    std::string userdef2;
    std::string userdef3;
    std::string userdef4;
    std::string userdef5;
    std::string userdef6;
    std::string userdef7;
    std::string userdef8;
    std::string userdef9;
    std::string userdef10;
    std::string contactemail;
    std::string clientname;
    std::string client_nr;
    std::string project_nr;
    std::string parent_project_nr;
    std::string projectname;
    std::string projectnumber;
};

// Invoice lines: TInvoiceItemRec of model/invoices/HLInvoiceItemRows.h, which the line lists of invoices and
// quotes share.

// Quotes.
struct TQuoteRec {
    void* node = nullptr; // not owned: the tree node that carries the record
    std::string nodetext;
    std::string nodecomment;
    std::int32_t nodeimageindex = 0;
    TColor nodecolor = 0;
    THLFontStyles nodefontstyle{};
    THLQuoteNodeType Nodetype{};
    std::string groupby;
    std::string groupbytext;
    std::int32_t totalcount = 0;
    std::int32_t duecount = 0;
    std::string quote_nr;
    TDateTime quotedate = 0;
    std::string quotenumber;
    std::string quotename;
    std::string quotecomment;
    Currency total{};
    Currency vat{};
    Currency discount{};
    Currency skonto{};
    TDateTime date_printed = 0;
    TDateTime date_scheduled_delivery = 0;
    TDateTime date_reminder = 0;
    // Accepted and declined are independent dates, and the struct does not prevent both from being
    // set.
    TDateTime date_accepted = 0;
    TDateTime date_declined = 0;
    TDateTime date_tobedonefrom = 0;
    TDateTime date_tobedonetill = 0;
    TDateTime date_created = 0;
    std::string printcolumns;
    // A plain integer next to the dates above, not an enumeration; it does not follow when
    // date_accepted or date_declined is set.
    std::int32_t state = 0;
    std::int32_t probability = 0;
    float discountpercentage = 0;
    float skontopercentage = 0;
    std::int32_t skontodays = 0;
    // Informs the code that shows or edits the row; the fields of the struct stay writable
    // whatever it says.
    bool isreadonly = false;
    std::int32_t currency_lcid = 0;
    bool issamecurrency = false;
    std::string userdef1;
    std::string userdef2;
    std::string userdef3;
    std::string userdef4;
    std::string userdef5;
    std::string userdef6;
    std::string userdef7;
    std::string userdef8;
    std::string userdef9;
    std::string userdef10;
    std::string clientname;
    std::string client_nr;
    std::string project_nr;
    std::string parent_project_nr;
    std::string projectname;
    std::string projectnumber;
};

// Quote lines.
struct TQuoteItemRec {
    void* node = nullptr; // not owned: the tree node that carries the record
    std::string guid_nr;
    std::string nodetext;
    std::string nodecomment;
    std::int32_t nodeimageindex = 0;
    TColor nodecolor = 0;
    THLFontStyles nodefontstyle{};
    THLQuoteItemNodeType Nodetype{};
    // A mark on the record: setting it removes neither the node nor the record, so sums and loops
    // have to skip marked rows themselves.
    bool nodedeleted = false;
    std::string groupby;
    std::string groupbytext;
    std::int32_t totalcount = 0;
    std::string quote_nr;
    std::string quoteitem_nr;
    std::string quoteitemname;
    TDateTime itemdate = 0;
    // Text, so "1.10" sorts before "1.2". Sort by one of the integer positions below instead.
    std::string itemposnumber;
    // Two integer positions under separate names; renumbering one leaves the other, so they may
    // drift apart.
    std::int32_t orderpos_intern = 0;
    std::int32_t orderpos_display = 0;
    // The type is shared with invoice lines, so a new enumerator affects code for both kinds of
    // line.
    THLInvoiceItemType itemtype{};
    Currency total{};
    Currency vat{};
    Currency price{};
    float quantity = 0;
    float vatpercentage = 0;
    float discountpercentage = 0;
    // An amount, while discountpercentage is a float; neither follows a change of the other.
    Currency discountprice{};
    bool isproject = false;
    std::string itemunitname;
    std::string itemunit_nr;
    std::string catalogitem_nr;
    std::string catalogitemname;
    std::int32_t catalogitemnumber = 0;
    std::string itemcategory_nr;
    std::string itemcategoryname;
    TColor itemcategorycolor = 0;
    std::string client_nr;
    std::string project_nr;
};

// Call log.
struct TCTILogRec {
    void* node = nullptr; // not owned: the tree node that carries the record
    THLCTILogNodeType nodetype{};
    std::string groupby;
    std::string groupbytext;
    std::int32_t nodeImageIndex = 0;
    std::string nodecomment;
    TColor nodecolor = 0;
    std::int32_t totalcount = 0;
    std::string phonenumber;
    std::string phonenumber_user;
    std::string Project_Nr;
    std::string client_Nr;
    std::string contact_Nr;
    std::string creator_Nr;
    std::string comment;
    std::string ctilog_nr;
    std::string Projectname;
    std::string projectnamewithoutclientname;
    std::string clientname;
    std::string contactname;
    std::string Username;
    TDateTime fromtime = 0;
    TDateTime tilltime = 0;
    // Stored separately from fromtime and tilltime, so correcting one of the times does not change
    // the duration.
    std::int32_t duration = 0;
    // calltype and state are bare integers; the compiler accepts a mixed-up pair, and 0 is also
    // the value of an unfilled record.
    std::int32_t calltype = 0;
    std::int32_t state = 0;
    std::string statecomment;
};

// Clients.
struct TClientRec {
    void* node = nullptr; // not owned: the tree node that carries the record
    std::string nodecomment;
    std::int32_t nodeimageindex = 0;
    TColor nodecolor = 0;
    THLFontStyles nodefontstyle{};
    THLClientNodeType Nodetype{};
    std::string groupby;
    std::string groupbytext;
    std::string client_nr;
    std::string clientname;
    std::int32_t clientid = 0;
    // An integer whose comment and date follow in fields of their own; write the three together,
    // or the date belongs to an older state.
    std::int32_t relationstate = 0;
    std::string relationcomment;
    TDateTime relationstatedate = 0;
    bool Active = false;
    // Spelled Securitylevel here but SecurityLevel in the user record, so the same access code
    // does not compile for both.
    std::int32_t Securitylevel = 0;
    std::int32_t currency_lcid = 0;
    TColor Color = 0;
    std::string workgroup_nr;
    std::string workgroupname;
    TDateTime date_created = 0;
    std::string maincontact_nr;
    std::string contactname;
    std::string userdef1;
    std::string userdef2;
    std::string userdef3;
    std::string userdef4;
    std::string userdef5;
    std::string userdef6;
    std::string userdef7;
    std::string userdef8;
    std::string userdef9;
    std::string userdef10;
};

// Notes.
struct TNoteRec {
    void* node = nullptr; // not owned: the tree node that carries the record
    std::string nodecomment;
    std::int32_t nodeimageindex = 0;
    TColor nodecolor = 0;
    THLFontStyles nodefontstyle{};
    THLNoteNodeType Nodetype{};
    std::string groupby;
    // The grouping text for the category is separate from categoryname; renaming a category in one
    // place leaves the row under its old group.
    std::string groupbycategory;
    std::string groupbytext;
    std::string note_nr;
    std::string subject;
    std::string categoryname;
    std::string notecategory_nr;
    TColor categorycolor = 0;
    std::string text;
    TDateTime date_created = 0;
    std::string creatorname;
    std::string creator_nr;
    std::string contactname;
    std::string client_nr;
    std::string project_nr;
    std::string parent_project_nr;
    std::string todo_nr;
    std::string clientname;
    std::string mainprojectname;
    std::string projectname;
    std::string todosubject;
    // Colours of the client and the project, apart from the node's own nodecolor; 0 is black in
    // these too.
    TColor client_color = 0;
    TColor project_color = 0;
    std::string objectname;
};

// Contact details.
struct TContactRec {
    void* node = nullptr; // not owned: the tree node that carries the record
    std::string nodetext;
    // A second text for the node; filling nodetext does not touch it.
    std::string nodetext2;
    std::string nodecomment;
    std::int32_t nodeimageindex = 0;
    TColor nodecolor = 0;
    THLFontStyles nodefontstyle{};
    THLContactNodeType Nodetype{};
    std::string groupby;
    std::string groupbytext;
    std::string userdef1;
    std::string userdef2;
    std::string userdef3;
    std::string userdef4;
    std::string userdef5;
    std::string userdef6;
    std::string userdef7;
    std::string userdef8;
    std::string userdef9;
    std::string userdef10;
    std::string contact_nr;
    std::string client_Nr;
    std::string contactname;
    std::string firstname;
    std::string lastname;
    std::string clientnameaddress;
    std::string clientname;
    std::string description;
    std::string info;
    std::string phone1;
    std::string phone2;
    std::string fax;
    std::string mobile;
    std::string email1;
    std::string email2;
    std::string address1;
    std::string address2;
    std::string zip;
    std::string country;
    std::string city;
    // Text in an address, unlike the integer state of quotes and calls.
    std::string state;
    std::string website;
    std::string textualaddress;
    std::string salutation;
    std::string title;
    // The number exists beside the text in salutation; the struct does not translate one into the
    // other, so fill both.
    std::int32_t iSalutation = 0;
    bool Active = false;
    TDateTime itemdate = 0;
    // The byte could hold up to 255 and nothing here enforces the limit; check the value before
    // using it as an index into eight entries.
    std::uint8_t contacttype = 0; // contact address type, 0 to 7
    TDateTime birthday = 0;
    bool send_gift_christmas = false;
    bool send_card_birthday = false;
    bool send_card_christmas = false;
};

// Contact list.
struct TContactListRec {
    void* node = nullptr; // not owned: the tree node that carries the record
    std::string nodetext;
    std::string nodetext2;
    std::string nodecomment;
    std::int32_t nodeimageindex = 0;
    TColor nodecolor = 0;
    THLFontStyles nodefontstyle{};
    THLContactListNodeType Nodetype{};
    std::int32_t totalcount = 0;
    std::string groupby;
    std::string groupbytext;
    std::string userdef1;
    std::string userdef2;
    std::string userdef3;
    std::string userdef4;
    std::string userdef5;
    std::string userdef6;
    std::string userdef7;
    std::string userdef8;
    std::string userdef9;
    std::string userdef10;
    std::string clientname;
    // Text, while clientid below is an integer: "007" stays "007" here but would be 7 there.
    std::string clientnumber;
    std::int32_t clientid = 0;
    std::string contact_nr;
    std::string client_Nr;
    std::string contactname;
    std::string firstname;
    std::string lastname;
    std::string clientnameaddress;
    std::string description;
    std::string comment;
    // A field beside phone1 and phone2, which TContactRec has without it. The struct does not pick
    // one of the numbers, so this stays empty until filled.
    std::string phone;
    std::string phone1;
    std::string phone2;
    std::string fax;
    std::string mobile;
    // Like phone, a value apart from its numbered neighbours; changing email1 does not update it.
    std::string email;
    std::string email1;
    std::string email2;
    std::string address;
    std::string address1;
    std::string address2;
    std::string zip;
    std::string country;
    std::string city;
    std::string state;
    std::string website;
    std::string textualaddress;
    std::string salutation;
    std::string title;
    std::int32_t iSalutation = 0;
    bool Active = false;
    TDateTime itemdate = 0;
    std::uint8_t contacttype = 0; // contact address type, 0 to 7
    TDateTime birthday = 0;
    bool send_gift_christmas = false;
    bool send_card_birthday = false;
    bool send_card_christmas = false;
    TColor Color = 0;
    std::string creatorname;
    std::string creator_nr;
    TDateTime date_created = 0;
};

// Projects.
struct TProjectRec {
    // The node pointer is not the first member here: an initialization by position begins with
    // this string and reaches the pointer third.
    std::string guid_nr;
    std::string nodetext;
    void* node = nullptr; // not owned: the tree node that carries the record
    std::string nodecomment;
    std::int32_t nodeimageindex = 0;
    TColor nodecolor = 0;
    THLFontStyles nodefontstyle{};
    TProjectNodeType Nodetype{};
    std::string groupby;
    std::string groupbytext;
    // Counts under its own name; code that reads totalcount from other records does not compile
    // for this one.
    std::int32_t groupbytotalcount = 0;
    bool noParent = false;
    bool nodeblinking = false;
    std::string project_nr;
    std::string parent_project_nr;
    std::string client_nr;
    std::string clientname;
    std::int32_t clientid = 0;
    bool clientactive = false;
    std::string parentprojectname;
    std::string parentprojectnumber;
    std::string projectname;
    std::string projectnameoriginal;
    std::string projectnumber;
    std::string projecttypename;
    std::string projecttype_nr;
    THLAccountMode accountmode{};
    std::uint8_t projectstate = 0; // project state number
    THLPriority priority{};
    std::int32_t progress = 0;
    std::int32_t ProgressTarget = 0;
    // The minute totals are stored one by one. After a change of one, the sums and remainders
    // built on it have to be written again.
    std::int32_t MinutesNeededWithEstimateTeam = 0;
    std::int32_t MinutesNeededTeam = 0;
    std::int32_t MinutesEstimatedTeam = 0;
    // Signed, so it can go below 0: 60 minutes estimated and 90 needed would leave -30.
    std::int32_t MinutesLeftTeam = 0;
    std::int32_t MinutesLeftUser = 0;
    TDateTime date_created = 0;
    TDateTime StartDate = 0;
    TDateTime EndDate = 0;
    // Separate copies of the start and end; moving StartDate or EndDate leaves these at their
    // earlier values.
    TDateTime StartDateOrig = 0;
    TDateTime EndDateOrig = 0;
    TDateTime DateFinished = 0;
    Currency PricePerBillingUnit{};
    Currency FlatratePrice{};
    Currency FlatratePriceMP{};
    // Unsigned here but signed in the time-stamp and report records. Mixed arithmetic turns
    // unsigned: 15 minus 30 gives 4294967281, so convert before subtracting or comparing.
    std::uint32_t BillingUnit = 0;
    THLGetPriceFromMode GetPriceFrom{};
    bool Timeaccount = false;
    std::string description;
    bool teamproject = false;
    bool hasflatrate = false;
    std::int32_t quickaccessshortcut = 0;
    TDateTime archived = 0;
    std::int32_t subprojectorder = 0;
    // Two marks by date, each tested against 0 by itself; setting one does not set the other.
    TDateTime storniertuser = 0;
    TDateTime storniert = 0;
    std::int32_t Securitylevel = 0;
    // The explanation sits in escalationstate_comment and keeps its text when the state changes,
    // so reset both.
    THLEscalationstate escalationstate{};
    std::string escalationstate_comment;
    std::int32_t clientsecuritylevel = 0;
    std::string created_workgroup_Nr;
    std::string created_workgroup_name;
    std::string cti_phonenumbers;
    TColor Color = 0;
    std::int32_t currency_lcid = 0;
    std::string storniertvon_nr;
    std::string storniertvon_username;
    std::string mainworkgroup_nr;
    std::string mainworkgroupname;
    std::string client_mainworkgroup_nr;
    std::string client_mainworkgroupname;
    std::string maincontact_nr;
    std::string contactname;
    std::string pricetablename;
    std::string client_pricetable_id_nr;
    std::string project_pricetable_id_nr;
    std::string parentproject_pricetable_id_nr;
    std::string pricetable_id_nr;
    std::string userdef1;
    std::string userdef2;
    std::string userdef3;
    std::string userdef4;
    std::string userdef5;
    std::string userdef6;
    std::string userdef7;
    std::string userdef8;
    std::string userdef9;
    std::string userdef10;
    bool useractive = false;
    std::string user_nr;
    std::string username;
    std::string userproject_nr;
    // Values of one user, next to the Team totals above; adding the two kinds could count the same
    // minutes twice.
    std::int32_t minutesneededuser = 0;
    std::int32_t minutesestimateduser = 0;
    std::string username_incharge;
    std::string incharge_nr;
    std::string username_secondincharge;
    std::string secondincharge_nr;
    std::string user_pricegroup_nr;
    std::string user_pricegroupname;
    // 0 is a poor start for finding a minimum: with positions 3 and 5, min starting from 0 stays
    // 0. Take the first value as it is and compare from the second.
    std::int32_t SubProjectOrder_min = 0;
    std::int32_t SubProjectOrder_max = 0;
};

// Report items.
struct TReportItemRec {
    std::string guid_nr;
    std::string nodetext;
    void* node = nullptr; // not owned: the tree node that carries the record
    std::string nodecomment;
    std::int32_t nodeimageindex = 0;
    TColor nodecolor = 0;
    THLFontStyles nodefontstyle{};
    TReportItemNodeType Nodetype{};
    // A grouping text for the project type in front of groupby; it must agree for rows that shall
    // share a type group.
    std::string GroupByProjecttype;
    std::string groupby;
    std::string groupbytext;
    std::int32_t groupbytotalcount = 0;
    bool noParent = false;
    bool nodeblinking = false;
    std::int32_t totalcount = 0;
    std::string reportItem_nr;
    std::string reportitemname;
    std::string reportitemname_additional;
    std::string location;
    std::string todo_nr;
    std::string todosubject;
    std::int32_t todonumber = 0;
    std::string project_nr;
    std::string parent_project_nr;
    std::string client_nr;
    std::string clientname;
    std::int32_t clientid = 0;
    std::string mainprojectname;
    std::string projectname;
    std::string projectnumber;
    std::string mainprojectnumber;
    std::string projecttypename;
    std::string projecttype_nr;
    std::string projectnamefull;
    std::uint8_t projectstate = 0; // project state number
    std::int32_t subprojectorder = 0;
    TColor Color = 0;
    std::int32_t currency_lcid = 0;
    // A float with about seven digits, so shares that should add up to 100 may miss it slightly.
    float percentage = 0;
    bool issamecurrency = false;
    TDateTime itemdate = 0;
    TDateTime fromtime = 0;
    TDateTime tilltime = 0;
    bool Timeaccount = false;
    THLAccountMode accountmode{};
    THLTimeStampState timestampstate{};
    Currency PricePerBillingUnit{};
    Currency FlatratePrice{};
    Currency FlatratePriceMP{};
    std::int32_t BillingUnit = 0;
    // Take the first row's unit directly: for units 15 and 30, a minimum that starts from this 0
    // would remain 0 instead of 15.
    std::int32_t BillingUnitMin = 0;
    std::int32_t BillingUnitMax = 0;
    // The same holds for the lowest price, which a default of 0 would hide below positive prices.
    Currency PricePerBillingUnitMin{};
    Currency PricePerBillingUnitMax{};
    THLGetPriceFromMode GetPriceFrom{};
    bool accountable = false;
    bool HasFlatrate = false;
    Currency FlatRate{};
    // The start of the range begins at 0 and so before present dates; assign the first date before
    // comparing further ones.
    TDateTime daterange_min = 0;
    TDateTime daterange_max = 0;
    TColor client_color = 0;
    TColor project_color = 0;
    // Five single members exist beside the array userdefined below. They are different storage, so
    // writing one does not show in the other.
    std::string userdefined1;
    std::string userdefined2;
    std::string userdefined3;
    std::string userdefined4;
    std::string userdefined5;
    std::string bookingarchive_nr;
    Currency ba_totalprice_extern{};
    Currency ba_totalprice_intern{};
    std::int32_t ba_currency_lcid_extern = 0;
    Currency ba_priceperunit_intern{};
    Currency ba_priceperunit_extern{};
    std::int32_t ba_billingunit_extern = 0;
    std::int32_t ba_billingunit_intern = 0;
    std::string client_pricetable_id_nr;
    std::string project_pricetable_id_nr;
    std::string parentproject_pricetable_id_nr;
    std::string Pricetable_id_nr;
    std::string Pricegroup_nr;
    std::string Pricetablename;
    std::string Pricegroupname;
    float PricetabledayFactor = 0;
    std::string included_timestamps;
    std::string activity_nr;
    std::string activityname;
    TColor activitycolor = 0;
    std::string user_nr;
    std::string username;
    std::string created_workgroup_nr;
    std::string created_workgroupname;
    // Valid indexes are 0 to 9; userdefined[10] lies outside and operator[] does not check it.
    std::array<std::string, 10> userdefined{};
    // The totals start at 0 and can be summed up row by row; reusing a record for another group
    // needs them reset first.
    std::int32_t TotalMinutesNeeded = 0;
    Currency TotalPriceExtern{};
    Currency TotalPriceIntern{};
    Currency TotalFlatrate{};
};

// Report analytics.
struct TReportItemAnalyticsRec {
    std::string guid_nr;
    std::string nodetext;
    void* node = nullptr; // not owned: the tree node that carries the record
    std::string nodecomment;
    std::int32_t nodeimageindex = 0;
    TColor nodecolor = 0;
    THLFontStyles nodefontstyle{};
    TReportItemAnalyticsNodeType Nodetype{};
    std::string GroupByProjecttype;
    std::string groupby;
    std::string groupbytext;
    std::int32_t groupbytotalcount = 0;
    bool noParent = false;
    bool nodeblinking = false;
    std::int32_t totalcount = 0;
    std::string reportitem_nr;
    std::string reportitemname;
    std::string reportitemname_additional;
    std::string project_nr;
    std::string parent_project_nr;
    std::string client_nr;
    std::string clientname;
    std::int32_t clientid = 0;
    std::string mainprojectname;
    std::string projectname;
    std::string projectnumber;
    std::string mainprojectnumber;
    std::string projecttypename;
    std::string projecttype_nr;
    std::string projectnamefull;
    std::string todo_nr;
    std::uint8_t projectstate = 0; // project state number
    std::int32_t subprojectorder = 0;
    TColor Color = 0;
    std::int32_t currency_lcid = 0;
    // Project items have a currency and a same-currency flag of their own, so
    // TotalPriceProjectItems may be in another currency than the time prices. Check both flags
    // before adding them.
    std::int32_t currency_lcid_projectitems = 0;
    bool issamecurrency = false;
    bool issamecurrency_projectitems = false;
    bool Timeaccount = false;
    THLAccountMode accountmode{};
    Currency PricePerBillingUnit{};
    Currency FlatratePrice{};
    // The name limits this amount to display; keep it out of totals.
    Currency FlatratePriceMPOnlyForDisplay{};
    std::int32_t BillingUnit = 0;
    std::int32_t BillingUnitMin = 0;
    std::int32_t BillingUnitMax = 0;
    Currency PricePerBillingUnitMin{};
    Currency PricePerBillingUnitMax{};
    THLGetPriceFromMode GetPriceFrom{};
    bool accountable = false;
    std::string bookingarchive_nr;
    Currency ba_totalprice_extern{};
    Currency ba_totalprice_intern{};
    std::int32_t ba_currency_lcid_extern = 0;
    Currency ba_priceperunit_intern{};
    Currency ba_priceperunit_extern{};
    std::int32_t ba_billingunit_extern = 0;
    std::int32_t ba_billingunit_intern = 0;
    std::string client_pricetable_id_nr;
    std::string project_pricetable_id_nr;
    std::string parentproject_pricetable_id_nr;
    std::string Pricetable_id_nr;
    std::string Pricegroup_nr;
    std::string Pricetablename;
    std::string Pricegroupname;
    float PricetabledayFactor = 0;
    std::string activity_nr;
    std::string activityname;
    TColor activitycolor = 0;
    TColor client_color = 0;
    TColor project_color = 0;
    std::string user_nr;
    std::string username;
    std::string created_workgroup_nr;
    std::string created_workgroupname;
    std::array<std::string, 10> userdefined{};
    std::int32_t TotalMinutesEstimatedTask = 0;
    std::int32_t TotalMinutesNeeded = 0;
    std::int32_t TotalMinutesEstimated = 0;
    Currency TotalPriceExtern{};
    Currency TotalPriceIntern{};
    Currency TotalPriceEstimated{};
    Currency TotalPriceEstimatedTask{};
    Currency TotalPriceProjectItems{};
    // A stored amount; it does not follow later changes of the totals above it.
    Currency TotalPriceProfit{};
    // Whole per cent: 12.7 assigned here becomes 12. Test the divisor for 0 before computing it.
    std::int32_t TotalPriceProfitPercentage = 0;
    std::int32_t Progress = 0;
};

// Documents.
struct TDocumentRec {
    void* node = nullptr; // not owned: the tree node that carries the record
    std::string nodecomment;
    std::int32_t nodeimageindex = 0;
    TColor nodecolor = 0;
    THLFontStyles nodefontstyle{};
    THLDocumentNodeType Nodetype{};
    std::string groupby;
    std::string groupbytext;
    std::int32_t totalcount = 0;
    std::string documentfolder_nr;
    std::string documentfoldername;
    std::string creator_nr;
    std::string creatorname;
    std::string LastChangeBy_Nr;
    TDateTime LastChange = 0;
    std::string document_nr;
    std::string client_Nr;
    std::string project_nr;
    std::string todo_nr;
    std::string title;
    std::string filename;
    TDateTime filedate = 0;
    TDateTime date_created = 0;
    // 64 bits, because a 32-bit signed size ends at 2,147,483,647 bytes; do not pass it through an
    // int.
    std::int64_t filesize = 0;
    std::string version;
    std::string keywords;
    std::string password;
    THLDocumentState documentstate{};
    THLDocumentType documenttype{};
    std::int32_t documentnumber = 0;
    // Date, key and name of the check-out are three fields; clear them together, or a returned
    // document still shows a name.
    TDateTime CheckedOutDate = 0;
    std::string CheckedOutBy_Nr;
    std::string CheckedOutBy;
    std::string Description;
    std::string Parameter;
    std::int32_t Securitylevel = 0;
    bool ProjectGlobal = false;
    bool ShowInTimepanel = false;
    std::string documentproject_nr;
    std::string documentlink_nr;
    // The answer from the time the record was filled; the file may have come or gone since, so
    // opening it can still fail.
    bool FileExists = false;
    // Distinguishes folders inside the record; HLSystemFileImageIndex takes the same distinction
    // as its isFolder argument when a small icon is looked up.
    bool IsFolder = false;
    std::string foldername;
    std::string clientname;
    std::string projectname;
    std::string mainprojectname;
    std::string fullprojectname;
    std::string todosubject;
};

// User groups and rights.
struct TUsergroupRec {
    void* node = nullptr; // not owned: the tree node that carries the record
    THLUsergroupNodeType nodetype{};
    std::string groupby;
    std::int32_t nodeImageIndex = 0;
    std::string Groupname;
    std::string usergroup_nr;
    std::string description;
    bool IsDefault = false;
    // Group, user and right keys share one struct, so which of them are filled depends on the row;
    // consult nodetype before using one.
    std::string user_nr;
    std::string userusergroup_nr;
    std::string username;
    std::string right_nr;
    std::string usergroupright_nr;
    std::string rightname;
    std::int32_t rightsgroup = 0;
    std::string rightsgroupname;
    std::int32_t totalcount = 0;
    // Kept beside totalcount, so after a tick changes this number has to be adjusted or counted
    // anew.
    std::int32_t TotalCheckCount = 0;
    bool Anonymizes = false; // a group or category row: the group's right to anonymise users is ticked
};

// Workgroups.
struct TWorkgroupRec {
    void* node = nullptr; // not owned: the tree node that carries the record
    THLWorkgroupNodeType nodetype{};
    std::string groupby;
    std::int32_t nodeImageIndex = 0;
    std::string Groupname;
    std::string workgroup_nr;
    // Keys of the links to user, project and project type are separate from user_nr, project_nr
    // and projecttype_nr; use the link's key to address the assignment and the other for the
    // object.
    std::string workgroupuser_nr;
    std::string workgroupproject_nr;
    std::string description;
    bool IsDefault = false;
    bool IsMainWorkgroup = false;
    std::string costcenter;
    std::string shortcut;
    std::string incharge_nr;
    std::string secondincharge_nr;
    // The flag is not derived from the two dates below: it may be true outside that span, so a
    // reader has to test what it needs.
    bool secondincharge_active = false;
    TDateTime secondincharge_active_from = 0;
    TDateTime secondincharge_active_till = 0;
    std::string username_incharge;
    std::string username_secondincharge;
    std::string user_nr;
    std::string username;
    std::string project_nr;
    std::string projectname;
    std::string projecttype_nr;
    std::string workgroupprojecttype_nr;
    std::string projecttypename;
    bool projecttypeactive = false;
    // Starts at 0, a valid picture index, so a row without a project type cannot be recognized by
    // this field.
    std::int32_t projecttypeicon = 0;
};

// Text phrases.
struct TTextphraseRec {
    void* node = nullptr; // not owned: the tree node that carries the record
    THLTextphraseNodeType nodetype{};
    std::string groupby;
    std::int32_t nodeImageIndex = 0;
    std::string Groupname;
    // Value 0 by default; the group is also held as text in Groupname, and the struct does not
    // keep the two in step.
    HLTextphraseGroupID groupid{};
    std::string textphrase_nr;
    std::string shortcut;
    std::string text;
    // Independent of Active below: a phrase can be global and inactive, so filter on both where
    // both matter.
    bool IsGlobal = false;
    bool Active = false;
};

} // namespace hl
