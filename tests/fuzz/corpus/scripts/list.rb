# frozen_string_literal: true

require "thor"

module Quib
  # `quib list ...`: creates lists, edits their members and reads them.
  class List < Thor
    DEFAULT_NUM_RESULTS = 20
    MAX_USERS_PER_LIST = 5_000
    MAX_USERS_PER_REQUEST = 100

    check_unknown_options!

    desc "add LIST USER [USER...]", "Add members to a list."
    method_option "id", aliases: "-i", type: :boolean, desc: "Specify input as Twitter user IDs instead of screen names."
    def add(list_name, user, *users)
    end

    desc "create LIST [DESCRIPTION]", "Create a new list."
    method_option "private", aliases: "-p", type: :boolean
    def create(list_name, description = nil)
    end

    desc "information [USER/]LIST", "Retrieves detailed information about a Twitter list."
    method_option "csv", aliases: "-c", type: :boolean, desc: "Output in CSV format."
    def information(user_list)
    end
    map %w[details] => :information

    desc "members [USER/]LIST", "Returns the members of a Twitter list."
    method_option "csv", aliases: "-c", type: :boolean, desc: "Output in CSV format."
    method_option "id", aliases: "-i", type: :boolean, desc: "Specify input as Twitter user IDs instead of screen names."
    method_option "long", aliases: "-l", type: :boolean, desc: "Output in long format."
    method_option "reverse", aliases: "-r", type: :boolean, desc: "Reverse the order of the sort."
    method_option "sort", aliases: "-s", type: :string, enum: %w[favorites followers friends listed screen_name since tweets tweeted], default: "screen_name", desc: "Specify the order of the results.", banner: "ORDER"
    method_option "unsorted", aliases: "-u", type: :boolean, desc: "Output is not sorted."
    def members(user_list)
    end

    desc "remove LIST USER [USER...]", "Remove members from a list."
    method_option "id", aliases: "-i", type: :boolean, desc: "Specify input as Twitter user IDs instead of screen names."
    def remove(list_name, user, *users)
    end

    desc "timeline [USER/]LIST", "Show tweet timeline for members of the specified list."
    method_option "csv", aliases: "-c", type: :boolean, desc: "Output in CSV format."
    method_option "decode_uris", aliases: "-d", type: :boolean, desc: "Decodes t.co URLs into their original form."
    method_option "id", aliases: "-i", type: :boolean, desc: "Specify user via ID instead of screen name."
    method_option "long", aliases: "-l", type: :boolean, desc: "Output in long format."
    method_option "number", aliases: "-n", type: :numeric, default: DEFAULT_NUM_RESULTS, desc: "Limit the number of results."
    method_option "relative_dates", aliases: "-a", type: :boolean, desc: "Show relative dates."
    method_option "reverse", aliases: "-r", type: :boolean, desc: "Reverse the order of the sort."
    def timeline(user_list)
    end
    map %w[tl] => :timeline

  private

    def extract_owner(user_list)
    end
  end
end
